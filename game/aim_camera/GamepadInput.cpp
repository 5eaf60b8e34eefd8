#include "game/aim_camera/GamepadInput.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerHandlers.h"

namespace Brenvik {
namespace {

// A trigger counts as pulled past the first value and as let go below the second, so a trigger
// resting near the middle does not chatter.
constexpr float kPulled = 0.55f;
constexpr float kReleased = 0.45f;
constexpr float kFineAim = 1.0f / 3.0f;
// The pointer id the controller's drags carry: no finger or mouse uses it.
constexpr int kControllerPointer = 1000;

// Whether a trigger that was `held` is held now, with the hysteresis above.
bool Held(float trigger, bool held) { return held ? trigger > kReleased : trigger > kPulled; }

}  // namespace

void GamepadInput::Describe(engine::TypeBuilder<GamepadInput>& type) {
  type.RequiredField("_inputSystem", &GamepadInput::_inputSystem)
      .Field("_zoomButton", &GamepadInput::_zoomButton)
      .Field("_stickSpeed", &GamepadInput::_stickSpeed);
}

void GamepadInput::Update() {
  const engine::ControllerState& controller = engine::Input::Controller();
  const bool touch = controller.connected && Held(controller.rightTrigger, touching_);
  if (touch != touching_) {
    touching_ = touch;
    touch ? _inputSystem->touchDownEvent.Invoke() : _inputSystem->touchUpEvent.Invoke();
  }
  const bool zoom = controller.connected && Held(controller.leftTrigger, zoomHeld_);
  if (zoom && !zoomHeld_) PressZoomButton();
  zoomHeld_ = zoom;
  if (controller.connected) Drag();
}

// A controller pulled out (or the component switched off) mid-touch lifts its finger.
void GamepadInput::OnDisable() {
  if (touching_) _inputSystem->touchUpEvent.Invoke();
  touching_ = false;
  zoomHeld_ = false;
}

// Real seconds: aiming keeps its pace through slow motion, as a finger does.
void GamepadInput::Drag() {
  const engine::ControllerState& controller = engine::Input::Controller();
  const engine::Vec2 stick = controller.leftStick + controller.rightStick * kFineAim;
  if (stick == engine::Vec2(0.0f)) return;
  engine::ui::PointerEventData drag;
  drag.pointerId = kControllerPointer;
  drag.delta = stick * (_stickSpeed * engine::Time::UnscaledDeltaTime());
  drag.dragging = true;
  _inputSystem->onDrag.Invoke(drag);
}

void GamepadInput::PressZoomButton() const {
  engine::ui::PointerEventData click;
  click.pointerId = kControllerPointer;
  click.hitObject = _zoomButton.Get();
  engine::ui::ExecuteEvents::ExecuteHierarchy<engine::ui::IPointerClickHandler>(
      _zoomButton.Get(), [&](engine::ui::IPointerClickHandler& handler) { handler.OnPointerClick(click); });
}

IRONCOURSE_TYPE(GamepadInput, engine::Component);

}  // namespace Brenvik
