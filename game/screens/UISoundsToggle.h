#pragma once

#include "game/screens/UIVariableToggle.h"

namespace Brenvik {

// The sound switch: on (Muted true) means audible.
class UISoundsToggle final : public UIVariableToggle {
 public:
  static void Describe(engine::TypeBuilder<UISoundsToggle>& type);

 protected:
  Systems::Core::ReactiveVariables::BoolVariable* Variable() const override { return _muted; }

 private:
  Systems::Core::ReactiveVariables::BoolVariable* _muted = nullptr;
};

}  // namespace Brenvik
