/*
 * Input events pass through two flags that OnTankStop raises and OnPlatformLeft lowers; each flag
 * lets one event through and is then cleared. Whether the finger is down is tracked between stops
 * too, because a stop has to know about a press that began before it.
 */
#include "game/hints/PlatformFirstInput.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"

namespace Brenvik {

void PlatformFirstInput::Describe(engine::TypeBuilder<PlatformFirstInput>& type) {
  type.RequiredField("_inputSystem", &PlatformFirstInput::_inputSystem)
      .RequiredField("_onTankStopped", &PlatformFirstInput::_onTankStopped)
      .RequiredField("_onPlatformCleared", &PlatformFirstInput::_onPlatformCleared)
      .RequiredField("_onLevelComplete", &PlatformFirstInput::_onLevelComplete)
      .RequiredField("_onFirstDrag", &PlatformFirstInput::_onFirstDrag)
      .RequiredField("_onFirstPress", &PlatformFirstInput::_onFirstPress);
}

void PlatformFirstInput::OnEnable() {
  _inputSystem->touchDownEvent.Add(this, &PlatformFirstInput::OnTouchDown);
  _inputSystem->touchUpEvent.Add(this, &PlatformFirstInput::OnTouchUp);
  _inputSystem->onDrag.Add(this, &PlatformFirstInput::OnDrag);
  _onTankStopped->Subscribe(this, &PlatformFirstInput::OnTankStop);
  _onPlatformCleared->Subscribe(this, &PlatformFirstInput::OnPlatformLeft);
  _onLevelComplete->Subscribe(this, &PlatformFirstInput::OnPlatformLeft);
}

void PlatformFirstInput::OnDisable() {
  _inputSystem->touchDownEvent.Remove(this, &PlatformFirstInput::OnTouchDown);
  _inputSystem->touchUpEvent.Remove(this, &PlatformFirstInput::OnTouchUp);
  _inputSystem->onDrag.Remove(this, &PlatformFirstInput::OnDrag);
  _onTankStopped->Unsubscribe(this, &PlatformFirstInput::OnTankStop);
  _onPlatformCleared->Unsubscribe(this, &PlatformFirstInput::OnPlatformLeft);
  _onLevelComplete->Unsubscribe(this, &PlatformFirstInput::OnPlatformLeft);
  heldPress_.Kill();
  // A release is not heard while disabled, so a value left true would look like a held finger at
  // the next stop.
  fingerDown_ = false;
}

void PlatformFirstInput::OnTankStop() {
  dragAwaited_ = true;
  pressAwaited_ = true;
  // No new touch-down comes for a finger already on the screen, so a routine tells that press
  // instead.
  if (fingerDown_) heldPress_ = engine::Scheduler::Start(PressHeldThroughTheStop(), *this);
}

engine::Routine PlatformFirstInput::PressHeldThroughTheStop() {
  co_await engine::NextFrame();
  // If the finger was lifted within that frame, nothing is told and the flag stays up for the next
  // touch.
  if (fingerDown_) TellPress();
}

void PlatformFirstInput::OnPlatformLeft() {
  dragAwaited_ = false;
  pressAwaited_ = false;
}

void PlatformFirstInput::OnTouchDown() {
  fingerDown_ = true;
  TellPress();
}

void PlatformFirstInput::OnTouchUp() { fingerDown_ = false; }

void PlatformFirstInput::TellPress() {
  if (!pressAwaited_) return;
  // Lowered before the event goes out, so a listener that leads back here cannot tell the same
  // press twice.
  pressAwaited_ = false;
  _onFirstPress->Invoke();
}

void PlatformFirstInput::OnDrag(const engine::ui::PointerEventData&) {
  if (!dragAwaited_) return;
  dragAwaited_ = false;
  _onFirstDrag->Invoke();
}

IRONCOURSE_TYPE(PlatformFirstInput, engine::Component);

}  // namespace Brenvik
