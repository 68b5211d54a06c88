#pragma once
// Draws what the engine's UI controls say, in the order the canvases give,
// at their rectangles placed by the canvas view: images (plain, filled, turned
// by their transform) and texts laid out by their alignment, each in the
// colour its control's state tints it with. A control without a graphic of
// its own (a slider with no fill or handle, a toggle with no check mark) gets
// a plain look so it is still seen. Every button is edged so it reads as a
// button whatever its face's colour, lighter under the pointer, darker and
// pushed in while pressed; a disabled control is dimmed over its contents.
// On top come the open dropdown's list, the focused input field's caret and
// the ring of the keyboard's focus.

#include <string>

#include "app/window/CanvasView.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

struct ImDrawList;
class FontSet;

namespace engine {
class Dropdown;
class Image;
class InputField;
class Control;
}  // namespace engine

class UiPainter {
 public:
  // Laid over a disabled control and its contents.
  static constexpr engine::Color kDisabledVeil{0.18F, 0.18F, 0.2F, 0.6F};

  explicit UiPainter(const FontSet& fonts) : fonts_(fonts) {}

  // `pointer` is the mouse on the canvas (for the open list's hover), `now`
  // real seconds (the caret blinks).
  // `focused` gets the focus ring; `listRow` is the open list's row the keys chose (-1: none).
  void Draw(ImDrawList& list, const CanvasView& view, engine::Vector2 pointer, double now,
            const engine::Control* focused = nullptr, int listRow = -1) const;

 private:
  void DrawImage(ImDrawList& list, const CanvasView& view, const engine::Image& image) const;
  void DrawText(ImDrawList& list, const CanvasView& view, const engine::Text& text) const;
  void DrawLabel(ImDrawList& list, const CanvasView& view, engine::Rect box, const std::string& text, float size,
                 bool bold, engine::Color color, engine::TextAnchor alignment) const;
  void DrawBareControl(ImDrawList& list, const CanvasView& view, const engine::Control& control) const;
  void DrawDropdownList(ImDrawList& list, const CanvasView& view, const engine::Dropdown& dropdown,
                        engine::Vector2 pointer, int listRow) const;
  // What a control's state adds over it and its contents.
  static void DrawStateOver(ImDrawList& list, const CanvasView& view, const engine::Control& control);
  static void DrawFocus(ImDrawList& list, const CanvasView& view, const engine::Control& control);
  void DrawCaret(ImDrawList& list, const CanvasView& view, const engine::InputField& field, double now) const;

  const FontSet& fonts_;
};
