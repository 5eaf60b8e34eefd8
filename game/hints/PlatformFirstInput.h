#pragma once

#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/ui/PointerEventData.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// Tells the tutorials what the player did at a platform: `_onFirstDrag` at the first drag of the
// finger and `_onFirstPress` at its first press, each once per stop (from `_onTankStopped` until
// the platform is cleared or the level completed). Touches while the tank drives on count for
// nothing, so no step can end before the stop that starts it. A finger held down through the stop
// fires from the stop on: that is its first press, told one frame after the stop so the step it
// ends has started.
class PlatformFirstInput final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<PlatformFirstInput>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnTankStop();
  void OnPlatformLeft();
  void OnTouchDown();
  void OnTouchUp();
  void OnDrag(const engine::ui::PointerEventData& pointer);
  void TellPress();
  engine::Routine PressHeldThroughTheStop();

  InputSystem* _inputSystem = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStopped = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onFirstDrag = nullptr;
  Systems::Core::Events::SimpleEvent* _onFirstPress = nullptr;

  bool dragAwaited_ = false;
  bool pressAwaited_ = false;
  bool fingerDown_ = false;
  engine::RoutineHandle heldPress_;
};

}  // namespace Brenvik
