/*
 * Plays a list of timed touch steps as pointer events under one reserved pointer id. Start runs
 * Play as a routine, which waits for each step's time, finds its screen point and queues the
 * events, while Update watches the same input for a real player. position_ and down_ record where
 * the finger is and whether it is pressed, so that StepBack can lift it in the right place.
 */
#include "game/player/ScriptedTouches.h"

#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik {

void TouchStep::Describe(engine::TypeBuilder<TouchStep>& type) {
  type.Field("time", &TouchStep::time)
      .Field("action", &TouchStep::action)
      .Field("target", &TouchStep::target)
      .Field("duration", &TouchStep::duration);
}

void ScriptedTouches::Describe(engine::TypeBuilder<ScriptedTouches>& type) {
  type.Field("_steps", &ScriptedTouches::_steps);
}

// A replay carries the script's touches already: playing them again would double them.
void ScriptedTouches::Start() {
  if (engine::Input::Feed() != nullptr) {
    // Also stops Update from looking for a player, as there is no script to halt.
    steppedBack_ = true;
    return;
  }
  playing_ = engine::Scheduler::Start(Play(), *this);
}

void ScriptedTouches::Update() {
  if (steppedBack_) return;
  bool player = engine::Input::Controller().connected;
  // The script's own events come back in this list; without the id check it would halt itself at
  // its first press.
  for (const engine::PointerEvent& event : engine::Input::FrameEvents()) player |= event.pointerId != kPointerId;
  if (player) StepBack();
}

engine::Routine ScriptedTouches::Play() {
  const double start = engine::Time::UnscaledGameTime();
  for (const TouchStep& step : _steps) {
    // Times count from one common start, and steps run in list order. With a drag at 2 lasting 3
    // seconds and a release at 4, the release waits for the drag and goes out at about 5.
    co_await engine::WaitUntil([&] { return engine::Time::UnscaledGameTime() - start >= step.time; });
    engine::Vec2 point = position_;
    // A step without a target acts at the finger's last position; one whose target cannot be
    // placed on the screen is skipped.
    if (step.target && !ScreenPoint(step.target.Get(), point)) continue;
    switch (step.action) {
      case TouchAction::Press:
        position_ = point;
        Queue(static_cast<int>(engine::PointerPhase::Down), point);
        break;
      case TouchAction::Drag:
        co_await Drag(point, step.duration);
        break;
      case TouchAction::Release:
        Queue(static_cast<int>(engine::PointerPhase::Up), position_);
        break;
      case TouchAction::Tap:
        Queue(static_cast<int>(engine::PointerPhase::Down), point);
        Queue(static_cast<int>(engine::PointerPhase::Up), point);
        break;
    }
  }
}

engine::Routine ScriptedTouches::Drag(engine::Vec2 to, float duration) {
  const engine::Vec2 from = position_;
  const double start = engine::Time::UnscaledGameTime();
  float done = 0.0f;
  while (done < 1.0f) {
    co_await engine::NextFrame();
    // Capped at 1 so that the last move lands exactly on the end point; a duration of 0 gives a
    // single move there on the next frame.
    done = duration > 0.0f ? std::min(1.0f, static_cast<float>(engine::Time::UnscaledGameTime() - start) / duration)
                           : 1.0f;
    position_ = glm::mix(from, to, done);
    Queue(static_cast<int>(engine::PointerPhase::Move), position_);
  }
}

bool ScriptedTouches::ScreenPoint(const engine::Transform* target, engine::Vec2& point) {
  if (target == nullptr) return false;
  if (target->GetComponent<engine::ui::RectTransform>() != nullptr) {
    point = engine::Vec2(target->Position());
    return true;
  }
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) return false;
  const engine::Vec3 seen = camera->WorldToScreenPoint(target->Position());
  point = engine::Vec2(seen);
  // A point behind the camera also projects to screen coordinates, so the depth decides whether it
  // counts.
  return seen.z > 0.0f;
}

void ScriptedTouches::Queue(int phase, const engine::Vec2& point) {
  engine::Input::QueuePointer(kPointerId, static_cast<engine::PointerPhase>(phase), point);
  // A move leaves the pressed state as it was.
  if (phase != static_cast<int>(engine::PointerPhase::Move))
    down_ = phase == static_cast<int>(engine::PointerPhase::Down);
}

void ScriptedTouches::StepBack() {
  steppedBack_ = true;
  playing_.Kill();
  // Whatever took the press would otherwise wait for a release that the ended script no longer
  // sends.
  if (down_) Queue(static_cast<int>(engine::PointerPhase::Up), position_);
}

IRONCOURSE_TYPE(ScriptedTouches, engine::Component);

}  // namespace Brenvik
