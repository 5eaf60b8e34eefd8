/*
 * Listens to a float variable while enabled and writes its formatted value to a text mesh on each
 * change.
 */
#include "game/ui/Text_FloatVariableDisplay.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/ui/MissingPart.h"
#include "game/ui/VariableText.h"

namespace Brenvik::Systems::Core::UIElements {

void Text_FloatVariableDisplay::Describe(engine::TypeBuilder<Text_FloatVariableDisplay>& type) {
  type.RequiredField("_variable", &Text_FloatVariableDisplay::_variable)
      .Field("_context", &Text_FloatVariableDisplay::_context)
      .Field("_text", &Text_FloatVariableDisplay::_text);
}

void Text_FloatVariableDisplay::OnEnable() {
  // Subscribes without refreshing, so a change made while this was disabled is not shown until the
  // next one.
  if (_variable != nullptr) _variable->onValueChanged.Add(this, &Text_FloatVariableDisplay::Refresh);
}

void Text_FloatVariableDisplay::OnDisable() {
  if (_variable != nullptr) _variable->onValueChanged.Remove(this, &Text_FloatVariableDisplay::Refresh);
}

void Text_FloatVariableDisplay::Refresh() {
  // Searched for at the first change, not on enable, and only when the data set no text.
  if (!_text) _text = GetComponent<engine::TextMesh>();
  engine::TextMesh* text = _text.Get();
  if (text == nullptr) {
    UI::ReportMissingPart(*this, "text mesh");
    return;
  }
  // `_variable` needs no null test here: Refresh is reached only through the subscription made on
  // it.
  text->SetText(VariableText(_context, _variable->Value(), *this));
}

IRONCOURSE_TYPE(Text_FloatVariableDisplay, engine::Component);

}  // namespace Brenvik::Systems::Core::UIElements
