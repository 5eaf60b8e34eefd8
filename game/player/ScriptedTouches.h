#pragma once

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"

namespace Brenvik {

// What a scripted finger does: goes down on its target, drags to it, goes up, or taps it (down
// and up at once: a click on a button).
enum class TouchAction { Press, Drag, Release, Tap };
IRONCOURSE_ENUM(TouchAction, Press, Drag, Release, Tap)

struct TouchStep {
  // Real seconds from the start (slow motion does not delay the script).
  float time = 0.0f;
  TouchAction action = TouchAction::Press;
  // A UI element (its screen position) or a scene object (where the main camera sees it).
  engine::Ref<engine::Transform> target;
  // Seconds a drag takes.
  float duration = 0.0f;

  static void Describe(engine::TypeBuilder<TouchStep>& type);
};

// A finger that plays a sandbox by itself: it queues pointer events on the engine's input, as the
// mouse would, so everything from the UI's routing to the weapons hears it as a player. It steps
// back for good at the first real touch, click or controller, lifting itself if it is down, and
// does not play in a replay (the recording holds its touches).
class ScriptedTouches final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ScriptedTouches>& type);

  void Start() override;
  void Update() override;

  // The pointer id of the scripted finger: no mouse or touch uses it.
  static constexpr int kPointerId = 90;

 private:
  engine::Routine Play();
  engine::Routine Drag(engine::Vec2 to, float duration);
  // Where the target is on the screen; false when it is gone or out of sight.
  static bool ScreenPoint(const engine::Transform* target, engine::Vec2& point);
  void Queue(int phase, const engine::Vec2& point);
  void StepBack();

  std::vector<TouchStep> _steps;

  engine::RoutineHandle playing_;
  engine::Vec2 position_{0.0f};
  bool down_ = false;
  bool steppedBack_ = false;
};

}  // namespace Brenvik
