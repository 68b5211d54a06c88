/*
 * Paints one frame of the UI into an ImGui draw list. Draw walks the elements in canvas order,
 * sends each to the method for its kind, and keeps a stack of the controls it is inside, so that a
 * control's state is laid over its contents once they are done. The caret, the open dropdown's
 * list and the focus ring follow after the walk. Layout is worked out in canvas units and the
 * CanvasView places the result in the window; nothing is remembered between frames, so the caller
 * passes in the time, pointer and focus.
 */
#include "app/window/UiPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "app/window/DropdownList.h"
#include "app/window/FontSet.h"
#include "app/window/SpritePainter.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRect.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;

// The plain look of controls that carry no graphic of their own.
constexpr Color kTrackColor{0.12F, 0.13F, 0.16F, 0.9F};
constexpr Color kBareColor{0.22F, 0.24F, 0.29F, 1.0F};
constexpr Color kHandleColor{0.55F, 0.58F, 0.64F, 1.0F};
constexpr Color kAccentColor{0.95F, 0.62F, 0.05F, 1.0F};
constexpr Color kListColor{0.1F, 0.11F, 0.14F, 0.98F};
constexpr Color kListHoverColor{0.25F, 0.28F, 0.34F, 1.0F};
constexpr Color kTextColor{0.93F, 0.93F, 0.93F, 1.0F};
// What a control's state adds over it: edges, glow, shade and veil.
constexpr Color kButtonEdge{1.0F, 1.0F, 1.0F, 0.35F};
constexpr Color kHoverEdge{1.0F, 1.0F, 1.0F, 0.85F};
constexpr Color kHoverGlow{1.0F, 1.0F, 1.0F, 0.14F};
constexpr Color kPressedVeil{0.0F, 0.0F, 0.0F, 0.32F};
constexpr Color kInnerShade{0.0F, 0.0F, 0.0F, 0.45F};
constexpr Color kDisabledEdge{0.5F, 0.5F, 0.5F, 0.5F};
constexpr Color kFocusColor{1.0F, 0.8F, 0.16F, 1.0F};
constexpr float kLineSpacing = 1.15F;
// Multiplied by the view's scale wherever it is used, so faces, edges and veils keep matching
// corners at every window size.
constexpr float kCornerRounding = 6.0F;  // canvas pixels, on button faces

ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
ImVec2 ToIm(Vector2 v) { return {v.x, v.y}; }
// Multiplies channel by channel, alpha included: a white tint leaves the base colour as it is, and
// a tint with half alpha halves the base's alpha.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Invisible colours and empty or negative rectangles draw nothing, so callers may pass a fill of
// zero length without checking it.
void FillRect(ImDrawList& list, Rect r, Color c, float rounding = 0) {
  if (c.a <= 0.0F || r.width <= 0 || r.height <= 0) return;
  list.AddRectFilled({r.x, r.y}, {r.x + r.width, r.y + r.height}, ToImColor(c), rounding);
}

// A pie from twelve o'clock, clockwise, over `amount` of a turn: drawn as
// up to two convex halves, so no seam shows inside it.
void FillRadial(ImDrawList& list, Rect r, Color c, float amount) {
  constexpr int kSegmentsPerHalf = 32;
  const Vector2 centre = r.center();
  const ImU32 colour = ToImColor(c);
  // Maps a fraction of a turn to the rim of the ellipse that fits the rectangle: 0 is the top,
  // 0.25 the right side, 0.5 the bottom.
  auto at = [&](float t) {
    const float a = t * 2 * engine::kPi;
    return ImVec2(centre.x + r.width / 2 * std::sin(a), centre.y - r.height / 2 * std::cos(a));
  };
  // Each slice covers at most half a turn, because a pie wider than that is not convex and
  // AddConvexPolyFilled needs a convex outline. An amount of 0.75 gives one slice from 0 to 0.5
  // with 32 steps and one from 0.5 to 0.75 with 16; an amount of 0 gives none.
  for (float from = 0; from < amount; from += 0.5F) {
    const float to = std::min(amount, from + 0.5F);
    const int steps = std::max(1, static_cast<int>(std::ceil(kSegmentsPerHalf * (to - from) * 2)));
    std::vector<ImVec2> points{ToIm(centre)};
    for (int i = 0; i <= steps; ++i)
      points.push_back(at(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
    list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), colour);
  }
}

// True just for the image that a Button names as its target graphic. Icons inside the button, and
// the faces of other kinds of control, keep square corners.
bool IsButtonFace(const engine::Image& image) {
  const engine::Control* control = image.tintedBy();
  return control != nullptr && control->targetGraphic() == &image &&
         dynamic_cast<const engine::Button*>(control) != nullptr;
}

// A text broken into lines: at its line breaks, and between words where a
// line would be wider than the box.
std::vector<std::string_view> WrapLines(const ImFont& font, float size, std::string_view text, float width) {
  // The lines are views into the caller's text, which must outlive them.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The test includes the end of the text, so an empty text gives one empty line and a closing
  // line break gives an empty last line: "a\n" becomes "a" and "".
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const char* p = text.data() + start;
    const char* paragraphEnd = text.data() + end;
    while (true) {
      // The font call takes a scale relative to the font's own size, not a size in pixels. A width
      // of zero or less turns wrapping off, leaving the line breaks in the text.
      const char* cut =
          width > 0 ? font.CalcWordWrapPositionA(size / font.FontSize, p, paragraphEnd, width) : paragraphEnd;
      // Without this step p would stay where it is when nothing fits, and the loop would never
      // end.
      if (cut == p && p < paragraphEnd) cut = p + 1;  // one glyph wider than the box still shows
      lines.emplace_back(p, static_cast<std::size_t>(cut - p));
      // Spaces at a break are skipped, so the next line starts with a word. If nothing but spaces
      // was left, the paragraph ends here without an extra empty line.
      p = cut;
      while (p < paragraphEnd && *p == ' ') ++p;
      if (p >= paragraphEnd) break;
    }
    start = end + 1;
  }
  return lines;
}

// The limit of FLT_MAX keeps the font from wrapping, so this is the width of the line as a single
// run.
float LineWidth(const ImFont& font, float size, std::string_view line) {
  return font.CalcTextSizeA(size, FLT_MAX, 0, line.data(), line.data() + line.size()).x;
}

// Controls drawn without a graphic show their state through this: the state's colour is multiplied
// into the plain look's colour.
Color TintOf(const engine::Control& control, Color base) { return Times(base, control.currentColor()); }

}  // namespace

void UiPainter::Draw(ImDrawList& list, const CanvasView& view, Vector2 pointer, double now,
                     const engine::Control* focus, int listRow) const {
  if (view.scale() <= 0) return;  // a window shrunk to nothing
  const engine::InputField* focused = nullptr;
  const engine::Dropdown* open = nullptr;
  // Controls whose state is drawn over them once their contents are drawn.
  std::vector<const engine::Control*> over;
  // Finishes the controls that `next` is not part of, innermost first; nullptr finishes them all.
  // An element belongs to a control if it sits on the same scene object or below it. For a button
  // with a label and then a sibling image, the label keeps the button open and the sibling closes
  // it, so a disabled button's veil covers the label but not the sibling.
  auto closeUntil = [&](const engine::UiElement* next) {
    while (!over.empty() && (next == nullptr || (&next->sceneObject() != &over.back()->sceneObject() &&
                                                 !next->transform().IsBelow(over.back()->transform())))) {
      DrawStateOver(list, view, *over.back());
      over.pop_back();
    }
  };
  for (engine::UiElement* element : engine::Canvas::DrawOrder()) {
    // This must come before the element is drawn; otherwise the state of a control already left
    // behind would be painted over it.
    closeUntil(element);
    if (const auto* control = dynamic_cast<const engine::Control*>(element);
        control != nullptr && (over.empty() || over.back() != control)) {
      over.push_back(control);
    }
    if (const auto* image = dynamic_cast<const engine::Image*>(element)) {
      DrawImage(list, view, *image);
    } else if (const auto* text = dynamic_cast<const engine::Text*>(element)) {
      DrawText(list, view, *text);
    } else if (const auto* control = dynamic_cast<const engine::Control*>(element)) {
      DrawBareControl(list, view, *control);
      if (const auto* field = dynamic_cast<const engine::InputField*>(control);
          field != nullptr && field->isFocused()) {
        focused = field;
      }
      // The list of the last open dropdown drawn lies on top (as DropdownList::Open finds it).
      if (const auto* dropdown = dynamic_cast<const engine::Dropdown*>(control);
          dropdown != nullptr && dropdown->expanded()) {
        open = dropdown;
      }
    }
  }
  // The controls still open at the end of the walk have no later element to close them.
  closeUntil(nullptr);
  // What is drawn later lies on top, so the list covers the caret of a field beneath it. The focus
  // ring is left out while a list is open, where the row chosen by the keys is lit instead.
  if (focused != nullptr) DrawCaret(list, view, *focused, now);
  if (open != nullptr) DrawDropdownList(list, view, *open, pointer, listRow);
  if (focus != nullptr && open == nullptr) DrawFocus(list, view, *focus);
}

void UiPainter::DrawStateOver(ImDrawList& list, const CanvasView& view, const engine::Control& control) {
  const Rect box = view.ToWindow(control.canvasRect());
  if (box.width <= 0 || box.height <= 0 || !control.isLive()) return;
  // A see-through face (a tap catcher over a whole panel) stays unseen.
  if (const engine::Graphic* face = control.targetGraphic(); face != nullptr && face->drawColor().a < 0.05F) return;
  const bool button = dynamic_cast<const engine::Button*>(&control) != nullptr;
  const float rounding = button ? kCornerRounding * view.scale() : 0;
  const ImVec2 a{box.x, box.y};
  const ImVec2 b{box.x + box.width, box.y + box.height};
  // Two canvas pixels, but never thinner than one window pixel, so edges stay visible in a small
  // window.
  const float line = std::max(1.0F, 2 * view.scale());
  switch (control.currentSelectionState()) {
    case engine::ControlState::Disabled:
      // The contents are already drawn when this runs, so the veil dims them along with the face.
      FillRect(list, box, kDisabledVeil, rounding);
      if (button) list.AddRect(a, b, ToImColor(kDisabledEdge), rounding, 0, line);
      return;
    case engine::ControlState::Pressed:
      FillRect(list, box, kPressedVeil, rounding);
      if (button) {
        // Pushed in: the shade along the top and left edges.
        list.AddRect(a, b, ToImColor(kButtonEdge), rounding, 0, line);
        list.AddLine({a.x + rounding, a.y + line}, {b.x - rounding, a.y + line}, ToImColor(kInnerShade), 2 * line);
      }
      return;
    case engine::ControlState::Highlighted:
      // The highlighted state alone brightens a button's edge; the glow also needs the pointer to
      // be over the control.
      if (control.isPointerInside()) FillRect(list, box, kHoverGlow, rounding);
      if (button) list.AddRect(a, b, ToImColor(kHoverEdge), rounding, 0, line);
      return;
    default:
      if (button) {
        list.AddRect(a, b, ToImColor(kButtonEdge), rounding, 0, line);
        // Raised: a shade under the bottom edge.
        list.AddLine({a.x + rounding, b.y + line}, {b.x - rounding, b.y + line}, ToImColor(kInnerShade), line);
      }
      return;
  }
}

void UiPainter::DrawFocus(ImDrawList& list, const CanvasView& view, const engine::Control& control) {
  const Rect box = view.ToWindow(control.canvasRect());
  // The ring stands off from the control by this gap, and its corner radius grows by the same
  // amount, so it runs parallel to a button's rounded edge. At scale 1 both the gap and the stroke
  // are 5 pixels.
  const float gap = std::max(2.0F, 5 * view.scale());
  list.AddRect({box.x - gap, box.y - gap}, {box.x + box.width + gap, box.y + box.height + gap}, ToImColor(kFocusColor),
               kCornerRounding * view.scale() + gap, 0, std::max(2.0F, 5 * view.scale()));
}

void UiPainter::DrawImage(ImDrawList& list, const CanvasView& view, const engine::Image& image) const {
  const Color colour = image.drawColor();
  if (colour.a <= 0.0F) return;
  const float turned = image.transform().rotation().eulerAngles().z;
  const SpriteShape shape = SpritePainter::ShapeOf(image.sprite);
  // A radial fill gets the whole rectangle plus the amount, since the amount shapes the pie
  // itself. The other two branches take filledRect instead. This branch comes first, so a radial
  // image is drawn without its sprite's shape or its turn.
  if (image.type == engine::ImageType::Filled && image.fillMethod == engine::FillMethod::Radial360) {
    FillRadial(list, view.ToWindow(image.canvasRect()), colour, image.fillAmount());
  } else if (shape != SpriteShape::Plain || (std::fabs(turned) > 0.01F && image.uiRect() != nullptr)) {
    const engine::UiRect* rt = image.uiRect();
    // A turned image rotates about its UiRect's position on the canvas. An image with a special
    // shape may have no UiRect, and then the middle of its rectangle serves.
    const Vector2 pivot =
        rt != nullptr ? view.ToWindow(rt->canvasPosition()) : view.ToWindow(image.canvasRect()).center();
    SpritePainter::Draw(list, shape, view.ToWindow(image.filledRect()), colour, pivot, turned);
  } else {
    // A button's face is rounded by the same radius as the edge and veil that DrawStateOver lays
    // on it, so neither sticks out at the corners.
    FillRect(list, view.ToWindow(image.filledRect()), colour, IsButtonFace(image) ? kCornerRounding * view.scale() : 0);
  }
}

void UiPainter::DrawText(ImDrawList& list, const CanvasView& view, const engine::Text& text) const {
  // Only the weight is taken from the style: BoldAndItalic is drawn like Bold, without a slant.
  const bool bold = text.fontStyle == engine::FontStyle::Bold || text.fontStyle == engine::FontStyle::BoldAndItalic;
  DrawLabel(list, view, text.canvasRect(), text.text, static_cast<float>(text.fontSize), bold, text.drawColor(),
            text.alignment);
}

void UiPainter::DrawLabel(ImDrawList& list, const CanvasView& view, Rect box, const std::string& text, float size,
                          bool bold, Color color, engine::TextAnchor alignment) const {
  if (text.empty() || color.a <= 0.0F || size <= 0) return;
  // The font is picked for the size in window pixels, not the canvas size, so the glyphs suit the
  // size they are shown at.
  ImFont* font = fonts_.Pick(size * view.scale(), bold);
  if (font == nullptr) return;
  // Laid out on the canvas, then placed in the window, so a text breaks its
  // lines at the same words whatever the window's size.
  const float scale = view.scale();
  // Size and width are scaled alike, so their ratio stays the same: at scale 0.5, a text of size
  // 20 in a box 200 wide is wrapped as size 10 in 100 pixels.
  const std::vector<std::string_view> lines = WrapLines(*font, size * scale, text, box.width * scale);
  const float lineHeight = size * kLineSpacing;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  const ImU32 colour = ToImColor(color);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Measured in window pixels and divided back to canvas units, because the box and the
    // alignment are on the canvas.
    const float width = LineWidth(*font, size * scale, lines[i]) / scale;
    // Each line is aligned by its own width but with the height of the whole block, so centred
    // text is centred line by line while the block stays together vertically.
    const Vector2 origin = engine::Text::AlignedOrigin(box, alignment, width, blockHeight);
    const Vector2 at =
        view.ToWindow(Vector2{origin.x, origin.y + lineHeight * static_cast<float>(i) + (lineHeight - size) / 2});
    list.AddText(font, size * scale, ToIm(at), colour, lines[i].data(), lines[i].data() + lines[i].size());
  }
}

// Gives a plain look to the parts a control has no object for. Each kind returns from its own
// branch, so the last lines are reached only by buttons and other controls not named above them.
void UiPainter::DrawBareControl(ImDrawList& list, const CanvasView& view, const engine::Control& control) const {
  const Rect box = control.canvasRect();
  if (const auto* slider = dynamic_cast<const engine::Slider*>(&control)) {
    // Either part is enough to leave the whole slider to its own graphics; the plain track is then
    // not drawn either.
    if (slider->fillRect.get() != nullptr || slider->handleRect.get() != nullptr) return;
    const bool across = engine::SlideAxis::IsHorizontal(slider->direction());
    const float t = slider->normalizedValue();
    // The track takes the middle 30 percent of the box's thickness: in a box 200 by 40 it is 12
    // high and starts 14 from the top.
    const Rect track = across ? Rect{box.x, box.y + box.height * 0.35F, box.width, box.height * 0.3F}
                              : Rect{box.x + box.width * 0.35F, box.y, box.width * 0.3F, box.height};
    FillRect(list, view.ToWindow(track), kTrackColor);
    // The segment is measured from the track's own corner, so the track's position is added back
    // before it is placed in the window. The knob and the scrollbar's handle below are handled the
    // same way.
    const Rect fill = engine::SlideAxis::Segment({track.width, track.height}, slider->direction(), 0, t);
    FillRect(list, view.ToWindow(Rect{track.x + fill.x, track.y + fill.y, fill.width, fill.height}),
             TintOf(control, kAccentColor));
    // The knob is a square as wide as the box is thick, and rounding it by half its side makes it
    // a circle.
    const float side = across ? box.height : box.width;
    const Rect knob = engine::SlideAxis::CenteredAt({box.width, box.height}, slider->direction(), t, {side, side});
    FillRect(list, view.ToWindow(Rect{box.x + knob.x, box.y + knob.y, knob.width, knob.height}),
             TintOf(control, kTextColor), side * view.scale() / 2);
    return;
  }
  if (const auto* bar = dynamic_cast<const engine::Scrollbar*>(&control)) {
    if (bar->handleRect.get() != nullptr) return;
    FillRect(list, view.ToWindow(box), kTrackColor);
    // The value runs over the room the handle leaves free, so the handle never passes the end.
    // With size 0.25, value 1 puts it from 0.75 to 1 and value 0.5 from 0.375 to 0.625.
    const float start = bar->value() * (1 - bar->size());
    const Rect handle =
        engine::SlideAxis::Segment({box.width, box.height}, bar->direction(), start, start + bar->size());
    FillRect(list, view.ToWindow(Rect{box.x + handle.x, box.y + handle.y, handle.width, handle.height}),
             TintOf(control, kHandleColor));
    return;
  }
  if (const auto* toggle = dynamic_cast<const engine::Toggle*>(&control)) {
    if (toggle->graphic.get() != nullptr) return;
    // The shorter side sizes the box, which sits at the left and is centred in height, leaving the
    // rest of a wide toggle free.
    const float side = std::min(box.width, box.height);
    const Rect square{box.x, box.y + (box.height - side) / 2, side, side};
    FillRect(list, view.ToWindow(square), TintOf(control, kBareColor));
    if (toggle->isOn()) {
      // A quarter is left on each side, so a box of 40 holds a mark of 20.
      const float inset = side * 0.25F;
      FillRect(list, view.ToWindow(Rect{square.x + inset, square.y + inset, side - 2 * inset, side - 2 * inset}),
               TintOf(control, kAccentColor));
    }
    return;
  }
  if (const auto* dropdown = dynamic_cast<const engine::Dropdown*>(&control)) {
    if (control.targetGraphic() == nullptr) FillRect(list, view.ToWindow(box), TintOf(control, kBareColor));
    // Without options there is no text to look up by value, so the caption stays blank.
    if (dropdown->captionText.get() == nullptr && !dropdown->options().empty()) {
      // The width leaves out 12 on each side and a square at the right end for the arrow: a
      // dropdown 300 by 40 gives its caption 300 - 24 - 40 = 236.
      DrawLabel(list, view, Rect{box.x + 12, box.y, box.width - 24 - box.height, box.height},
                dropdown->options()[static_cast<std::size_t>(dropdown->value())], box.height * 0.5F, false, kTextColor,
                engine::TextAnchor::MiddleLeft);
    }
    // The arrow that says a list opens here.
    const float s = std::min(box.height * 0.3F, box.width * 0.1F);
    // The arrow is centred in that square. Flipping the sign of its vertical offsets turns it
    // over, so it points down while closed and up while open.
    const Vector2 c{box.x + box.width - box.height * 0.5F, box.y + box.height * 0.5F};
    const bool open = dropdown->expanded();
    list.AddTriangleFilled(ToIm(view.ToWindow(Vector2{c.x - s, c.y + (open ? s : -s) * 0.5F})),
                           ToIm(view.ToWindow(Vector2{c.x + s, c.y + (open ? s : -s) * 0.5F})),
                           ToIm(view.ToWindow(Vector2{c.x, c.y + (open ? -s : s) * 0.5F})),
                           ToImColor(TintOf(control, kTextColor)));
    return;
  }
  if (const auto* field = dynamic_cast<const engine::InputField*>(&control)) {
    // Face and text are decided apart: a field may have its own graphic and still need its text
    // drawn here, or the other way round.
    if (control.targetGraphic() == nullptr) FillRect(list, view.ToWindow(box), TintOf(control, kBareColor));
    if (field->textComponent.get() == nullptr) {
      DrawLabel(list, view, Rect{box.x + 12, box.y, box.width - 24, box.height}, field->displayedText(),
                box.height * 0.5F, false, kTextColor, engine::TextAnchor::MiddleLeft);
    }
    return;
  }
  // A button (or any other control) with nothing to show its state on.
  if (control.targetGraphic() == nullptr) {
    FillRect(list, view.ToWindow(box), TintOf(control, kBareColor), kCornerRounding * view.scale());
  }
}

void UiPainter::DrawDropdownList(ImDrawList& list, const CanvasView& view, const engine::Dropdown& dropdown,
                                 Vector2 pointer, int listRow) const {
  // Rows and pointer are both in canvas units, so they can be compared directly. A row's index is
  // also the index of its option, so there must be no more rows than options.
  const std::vector<Rect> rows = DropdownList::RowRects(dropdown);
  // The list takes the caption's font size, or half the dropdown's height when there is no
  // caption, matching the caption drawn by DrawBareControl.
  const float size = dropdown.captionText.get() != nullptr ? static_cast<float>(dropdown.captionText->fontSize)
                                                           : dropdown.canvasRect().height * 0.5F;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // The mouse and the keys may light two different rows at once. A listRow of -1 matches none.
    const bool hovered = rows[i].Contains(pointer) || static_cast<int>(i) == listRow;
    const bool chosen = static_cast<int>(i) == dropdown.value();
    FillRect(list, view.ToWindow(rows[i]), hovered ? kListHoverColor : kListColor);
    if (chosen) FillRect(list, view.ToWindow(Rect{rows[i].x, rows[i].y, 6, rows[i].height}), kAccentColor);
    // The label starts 12 past the 6 wide bar of the chosen row and ends 12 before the right edge.
    // The bold weight marks the chosen row as well.
    DrawLabel(list, view, Rect{rows[i].x + 18, rows[i].y, rows[i].width - 30, rows[i].height}, dropdown.options()[i],
              size, chosen, kTextColor, engine::TextAnchor::MiddleLeft);
  }
}

void UiPainter::DrawCaret(ImDrawList& list, const CanvasView& view, const engine::InputField& field, double now) const {
  const Rect box = field.canvasRect();
  // The frame comes before the blink test, so it stays steady while the caret goes on and off.
  list.AddRect(ToIm(view.ToWindow(Vector2{box.x, box.y})),
               ToIm(view.ToWindow(Vector2{box.x + box.width, box.y + box.height})), ToImColor(kAccentColor), 0, 0,
               std::max(1.0F, 2 * view.scale()));
  if (std::fmod(now, 1.0) >= 0.5) return;  // blinks: half a second on, half off
  const engine::Text* label = field.textComponent.get();
  // These fallbacks repeat the box, size and alignment DrawBareControl uses for a field without a
  // text component; the two must change together or the caret drifts away from the text.
  const Rect textBox = label != nullptr ? label->canvasRect() : Rect{box.x + 12, box.y, box.width - 24, box.height};
  const float size = label != nullptr ? static_cast<float>(label->fontSize) : box.height * 0.5F;
  const engine::TextAnchor alignment = label != nullptr ? label->alignment : engine::TextAnchor::MiddleLeft;
  ImFont* font = fonts_.Pick(size * view.scale(), false);
  if (font == nullptr) return;
  const std::string shown = field.displayedText();
  // The shown text is measured as one line without wrapping, and the caret stands after its last
  // character.
  const float width = LineWidth(*font, size * view.scale(), shown) / view.scale();
  // A block one line high, as DrawLabel uses for a single line, so the caret follows the text's
  // alignment: in a centred field it moves right by half of each added character's width.
  const Vector2 origin = engine::Text::AlignedOrigin(textBox, alignment, width, size * kLineSpacing);
  const Vector2 top = view.ToWindow(Vector2{origin.x + width + 2, origin.y});
  const Vector2 bottom = view.ToWindow(Vector2{origin.x + width + 2, origin.y + size * kLineSpacing});
  list.AddLine(ToIm(top), ToIm(bottom), ToImColor(kTextColor), std::max(1.0F, 2 * view.scale()));
}
