#pragma once

#include "game/core/SimpleEvent.h"
#include "game/screens/FiveTapButton.h"

namespace Brenvik {

// Five taps hide the level's scenery (DeactivateEnvironment), five more bring it back; every
// Start forgets that it was hidden.
class UI_EnvironmentButton final : public FiveTapButton {
 public:
  static void Describe(engine::TypeBuilder<UI_EnvironmentButton>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Reset();

  bool deactivated = false;

 protected:
  void OnFiveTaps() override;

 private:
  Systems::Core::Events::SimpleEvent* _onDeactivateEnvironment = nullptr;
  Systems::Core::Events::SimpleEvent* _onActivateEnvironment = nullptr;
  Systems::Core::Events::SimpleEvent* _onStart = nullptr;
};

}  // namespace Brenvik
