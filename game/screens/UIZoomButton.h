#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "game/core/SimpleEvent.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The HUD's missile button: usable once per stop of the tank. The gameplay screen opens with it
// locked and its ring full; TankStopped unlocks it (and fills the ring), a click spends it
// (ZoomIn, ring empty), a cleared platform or a completed level locks it again. The tutorial lock
// blocks clicks whatever the rest says. Enabling it runs the reload display: the ring fills over
// `_reloadTime` and the button cannot be used before it is full.
class UIZoomButton final : public Systems::UI::UIBehaviour_Component, public engine::ui::IPointerClickHandler {
 public:
  static void Describe(engine::TypeBuilder<UIZoomButton>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Activated() override;
  void Deactivated() override;
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;

  void Lock();
  void Unlock();
  void LockForTutorial();
  void UnlockForTutorial();

  bool CanZoomIn() const { return _canZoomIn; }

 private:
  void OnMissileLaunch();
  void SetFill(float amount);
  // Shows `_readyMarker` while a click would zoom in.
  void ShowReadiness();

  Systems::Core::Events::SimpleEvent* _onZoomIn = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformCleared = nullptr;
  Systems::Core::Events::SimpleEvent* _onTankStop = nullptr;
  Systems::Core::Events::SimpleEvent* _lockEvent = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;
  Systems::Core::Events::SimpleEvent* _unlockEvent = nullptr;
  engine::Ref<engine::ui::Image> _stroke;
  float _reloadTime = 1.0f;
  engine::Ref<engine::SceneObject> _readyMarker;

  bool _canZoomIn = false;
  bool _zoomTutorial = false;
  engine::Tween _load;
};

}  // namespace Brenvik
