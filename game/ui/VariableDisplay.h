#pragma once

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "game/ui/TextElement.h"
#include "game/ui/VariableText.h"

namespace Brenvik::Systems::Core::UIElements {

// What the variable displays on UI text share: the variable, the optional pattern, and the text
// kept in step with the variable's changes while enabled (and refreshed before the first frame,
// and when enabled for those that say so). `Shown` is the number type written.
template <class Variable, class Shown>
class VariableDisplay : public TextElement {
 public:
  static void Describe(engine::TypeBuilder<VariableDisplay>& type) {
    type.RequiredField("_variable", &VariableDisplay::_variable).Field("_context", &VariableDisplay::_context);
  }

  void OnEnable() override {
    if (refreshWhenEnabled_) Refresh();
    if (_variable != nullptr) _variable->onValueChanged.Add(this, &VariableDisplay::Refresh);
  }
  void Start() override { Refresh(); }
  void OnDisable() override {
    if (_variable != nullptr) _variable->onValueChanged.Remove(this, &VariableDisplay::Refresh);
  }

 protected:
  explicit VariableDisplay(bool refreshWhenEnabled) : refreshWhenEnabled_(refreshWhenEnabled) {}
  // The number shown for what the variable holds.
  virtual Shown ShownValue(const Variable& variable) const { return Shown{variable.Value()}; }

 private:
  void Refresh() {
    if (_variable != nullptr) SetText(VariableText(_context, ShownValue(*_variable), *this));
  }

  Variable* _variable = nullptr;
  // "Level {0}": the number goes in place of {0}; empty shows the number alone.
  std::string _context;
  bool refreshWhenEnabled_;
};

}  // namespace Brenvik::Systems::Core::UIElements
