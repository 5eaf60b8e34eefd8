/*
 * Decides when a click may send the zoom event and shows that on a ring and a marker. Two
 * independent flags hold the decision: `_canZoomIn`, moved by the reload, the game events and the
 * click, and `_zoomTutorial`, moved by the tutorial events and Deactivated. Methods that change
 * either flag finish by refreshing the marker through ShowReadiness. Enabling starts the ring's
 * tween, while Activated cancels it and leaves the button waiting for Unlock.
 */
#include "game/screens/UIZoomButton.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {

void UIZoomButton::Describe(engine::TypeBuilder<UIZoomButton>& type) {
  type.RequiredField("_onZoomIn", &UIZoomButton::_onZoomIn)
      .RequiredField("_onPlatformCleared", &UIZoomButton::_onPlatformCleared)
      .RequiredField("_onTankStop", &UIZoomButton::_onTankStop)
      .RequiredField("_lockEvent", &UIZoomButton::_lockEvent)
      .RequiredField("_onLevelComplete", &UIZoomButton::_onLevelComplete)
      .RequiredField("_unlockEvent", &UIZoomButton::_unlockEvent)
      .RequiredField("_stroke", &UIZoomButton::_stroke)
      .Field("_reloadTime", &UIZoomButton::_reloadTime)
      .Field("_readyMarker", &UIZoomButton::_readyMarker);
}

void UIZoomButton::OnEnable() {
  if (_onPlatformCleared != nullptr) _onPlatformCleared->Subscribe(this, &UIZoomButton::Lock);
  if (_onLevelComplete != nullptr) _onLevelComplete->Subscribe(this, &UIZoomButton::Lock);
  if (_onTankStop != nullptr) _onTankStop->Subscribe(this, &UIZoomButton::Unlock);
  if (_lockEvent != nullptr) _lockEvent->Subscribe(this, &UIZoomButton::LockForTutorial);
  if (_unlockEvent != nullptr) _unlockEvent->Subscribe(this, &UIZoomButton::UnlockForTutorial);
  OnMissileLaunch();
}

void UIZoomButton::OnDisable() {
  if (_onPlatformCleared != nullptr) _onPlatformCleared->Unsubscribe(this, &UIZoomButton::Lock);
  if (_onLevelComplete != nullptr) _onLevelComplete->Unsubscribe(this, &UIZoomButton::Lock);
  if (_onTankStop != nullptr) _onTankStop->Unsubscribe(this, &UIZoomButton::Unlock);
  if (_lockEvent != nullptr) _lockEvent->Unsubscribe(this, &UIZoomButton::LockForTutorial);
  if (_unlockEvent != nullptr) _unlockEvent->Unsubscribe(this, &UIZoomButton::UnlockForTutorial);
}

// The tween's completion callback holds a plain `this`, so the tween must not outlive the
// component.
void UIZoomButton::OnDestroy() { _load.Kill(); }

void UIZoomButton::OnMissileLaunch() {
  _canZoomIn = false;
  SetFill(0.0f);
  _load.Kill();
  // Without a ring image no tween starts, so nothing here grants the shot and the button stays
  // locked until Unlock.
  engine::ui::Image* stroke = _stroke.Get();
  if (stroke != nullptr) {
    // Both tween callbacks hold this Ref and test it on each call, so an image destroyed while the
    // ring fills is skipped.
    engine::Ref<engine::ui::Image> ring(stroke);
    _load = engine::Tweens::To<float>([ring] { return ring ? ring->FillAmount() : 0.0f; },
                                      [ring](float amount) {
                                        if (ring) ring->SetFillAmount(amount);
                                      },
                                      1.0f, _reloadTime)
                .SetLink(Owner())
                .OnComplete([this] {
                  _canZoomIn = true;
                  ShowReadiness();
                });
  }
  ShowReadiness();
}

void UIZoomButton::Activated() {
  _canZoomIn = false;
  // A tween left running would set `_canZoomIn` on completion and undo the lock made here.
  _load.Kill();
  SetFill(1.0f);
  ShowReadiness();
}

void UIZoomButton::Deactivated() {
  _zoomTutorial = false;
  ShowReadiness();
}

void UIZoomButton::Lock() {
  _canZoomIn = false;
  ShowReadiness();
}

// The ring is filled again here: otherwise, after the first missile, it would stay empty for the
// rest of the level while the button works.
void UIZoomButton::Unlock() {
  // A tank stop during the reload changes nothing, since the tween's completion grants the shot
  // itself.
  if (_load.IsPlaying()) return;
  _canZoomIn = true;
  SetFill(1.0f);
  ShowReadiness();
}

// Leaves `_canZoomIn` alone, so a tank stop under the tutorial lock is remembered: the ring fills,
// the marker stays hidden, and UnlockForTutorial then shows it at once.
void UIZoomButton::LockForTutorial() {
  _zoomTutorial = true;
  ShowReadiness();
}

void UIZoomButton::UnlockForTutorial() {
  _zoomTutorial = false;
  ShowReadiness();
}

void UIZoomButton::OnPointerClick(const engine::ui::PointerEventData&) {
  if (_zoomTutorial || !_canZoomIn) return;
  // Spent before the event goes out, so a listener that asks CanZoomIn() already gets false.
  _canZoomIn = false;
  SetFill(0.0f);
  ShowReadiness();
  if (_onZoomIn != nullptr) _onZoomIn->Invoke();
}

void UIZoomButton::SetFill(float amount) {
  if (engine::ui::Image* stroke = _stroke.Get()) stroke->SetFillAmount(amount);
}

void UIZoomButton::ShowReadiness() {
  if (_readyMarker) _readyMarker->SetActive(_canZoomIn && !_zoomTutorial);
}

IRONCOURSE_TYPE(UIZoomButton, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
