#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik {

// The first-person hands show only while the tank stands at a platform (or the zoom is unlocked):
// hidden when made, shown on TankStopped and ZoomUnlock, hidden on PlatformCleared and
// LevelComplete.
class HandsController final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<HandsController>& type);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  void SetActive();
  void SetInactive();

 private:
  void Listen(bool join);

  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStopped = nullptr;
  Systems::Core::Events::SimpleEvent* _onZoomUnlock = nullptr;
  engine::Ref<engine::SceneObject> _rendering;
};

}  // namespace Brenvik
