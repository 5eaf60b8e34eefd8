/*
 * Looks up the text on its own object when first needed and hands strings to it.
 */
#include "game/ui/TextElement.h"

#include "engine/scene/SceneCodecs.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::Core::UIElements {

void TextElement::Describe(engine::TypeBuilder<TextElement>& type) {
  type.Field("_text", &TextElement::_text).Method("SetText", &TextElement::SetText);
}

engine::ui::Text* TextElement::ThisText() {
  // Only a found text is kept, so a missing one is searched for and reported again on each call.
  if (!_text) {
    _text = GetComponent<engine::ui::Text>();
    if (!_text) UI::ReportMissingPart(*this, "text");
  }
  return _text.Get();
}

void TextElement::SetText(std::string text) {
  if (engine::ui::Text* shown = ThisText()) shown->SetText(std::move(text));
}

IRONCOURSE_TYPE(TextElement, engine::Component);

}  // namespace Brenvik::Systems::Core::UIElements
