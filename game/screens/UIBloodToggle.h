#pragma once

#include "game/screens/UIVariableToggle.h"

namespace Brenvik {

// The blood switch: on shows the soldiers' blood effects.
class UIBloodToggle final : public UIVariableToggle {
 public:
  static void Describe(engine::TypeBuilder<UIBloodToggle>& type);

 protected:
  Systems::Core::ReactiveVariables::BoolVariable* Variable() const override { return _isBloodActivated; }

 private:
  Systems::Core::ReactiveVariables::BoolVariable* _isBloodActivated = nullptr;
};

}  // namespace Brenvik
