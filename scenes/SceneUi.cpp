/*
 * Builds controls in layers, each function adding one thing to what a simpler one made. Group
 * creates the object with its rectangle, Panel and Label add an image or a text to it, and
 * MakeButton puts a button on a panel with a label inside. The phrase variants make the same
 * controls with an empty text and let Translate fill it and keep it in the current language.
 */
#include "scenes/SceneUi.h"

#include "appearance/TranslatedText.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"

engine::SceneObject& SceneUi::Group(std::string name, engine::Transform& parent, engine::Rect rect) {
  return engine::UiRect::Create(std::move(name), &parent, rect).sceneObject();
}

engine::Image& SceneUi::Panel(std::string name, engine::Transform& parent, engine::Rect rect, engine::Color color) {
  engine::Image& image = Group(std::move(name), parent, rect).Add<engine::Image>();
  image.color = color;
  return image;
}

engine::Text& SceneUi::Label(std::string name, engine::Transform& parent, engine::Rect rect, std::string text,
                             int fontSize, engine::TextAnchor alignment) {
  engine::Text& label = Group(std::move(name), parent, rect).Add<engine::Text>();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.alignment = alignment;
  // Every screen of the game is dark, so its texts start out light.
  label.color = engine::Color::white();
  // A button's caption covers the whole button, so a label that took the pointer would keep clicks
  // from the button below it.
  label.takesPointer = false;
  return label;
}

engine::Button& SceneUi::MakeButton(std::string name, engine::Transform& parent, engine::Rect rect, std::string caption,
                                    std::function<void()> onClick) {
  engine::Image& background = Panel(std::move(name), parent, rect, kButtonColor);
  engine::Button& button = background.sceneObject().Add<engine::Button>();
  // The panel's own image becomes the button's target graphic, so background and button share one
  // object.
  button.setTargetGraphic(&background);
  // Rectangles are relative to the parent, so the caption starts at 0, 0 and not at rect.x,
  // rect.y. The child's name "Text" is looked up by other builders and must stay.
  Label("Text", background.transform(), {0, 0, rect.width, rect.height}, std::move(caption), 30);
  button.onClick.Bind(std::move(onClick));
  return button;
}

// Adds a new TranslatedText to the label's object on each call, so call it once per label. Phrase,
// suffix and prefix have to be set before Current() is asked for the text.
void SceneUi::Translate(engine::Text& label, std::string phrase, std::string suffix, std::string prefix) {
  TranslatedText& translated = label.sceneObject().Add<TranslatedText>();
  translated.phrase = std::move(phrase);
  translated.suffix = std::move(suffix);
  translated.prefix = std::move(prefix);
  // Right away too: a label under a hidden panel wakes only when shown.
  label.text = translated.Current();
}

engine::Text& SceneUi::PhraseLabel(std::string name, engine::Transform& parent, engine::Rect rect, std::string phrase,
                                   int fontSize, engine::TextAnchor alignment, std::string suffix, std::string prefix) {
  engine::Text& label = Label(std::move(name), parent, rect, {}, fontSize, alignment);
  Translate(label, std::move(phrase), std::move(suffix), std::move(prefix));
  return label;
}

engine::Button& SceneUi::PhraseButton(std::string name, engine::Transform& parent, engine::Rect rect,
                                      std::string phrase, std::function<void()> onClick, std::string suffix,
                                      std::string prefix) {
  engine::Button& button = MakeButton(std::move(name), parent, rect, {}, std::move(onClick));
  // The button was made with an empty caption, and MakeButton's child text is found here to be
  // filled. If no text were found, the button would be returned without a caption.
  if (engine::Text* caption = button.sceneObject().FindBelow<engine::Text>(true)) {
    Translate(*caption, std::move(phrase), std::move(suffix), std::move(prefix));
  }
  return button;
}
