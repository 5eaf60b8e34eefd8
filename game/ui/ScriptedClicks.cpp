/*
 * Plays a list of timed clicks on game time. Start turns each step's offset into an absolute due
 * time; Update takes the steps that are due, finds their targets by path and queues a press and a
 * release on each. `due_` matches `_steps` index for index. Once `running_` turns false, only
 * Start sets it again.
 */
#include "game/ui/ScriptedClicks.h"

#include <limits>

#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::UI {
namespace {

engine::Transform* FindInScene(const engine::SceneObject& from, const std::string& path) {
  const engine::Scene* scene = from.GetScene();
  if (scene == nullptr) return nullptr;
  // "Canvas/Menu/Play" splits into the root "Canvas" and the path "Menu/Play" below it; without a
  // slash the root itself is the target.
  const std::size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (engine::SceneObject* root : scene->Roots()) {
    if (root->Name() != rootName) continue;
    if (slash == std::string::npos) return &root->GetTransform();
    // The first root of that name decides: a later root with the same name is not tried.
    return root->GetTransform().Find(std::string_view(path).substr(slash + 1));
  }
  return nullptr;
}

}  // namespace

void ScriptedClicks::Step::Describe(engine::TypeBuilder<Step>& type) {
  type.Field("at", &Step::at).Field("every", &Step::every).Field("target", &Step::target);
}

void ScriptedClicks::Describe(engine::TypeBuilder<ScriptedClicks>& type) {
  type.Field("_steps", &ScriptedClicks::_steps);
}

void ScriptedClicks::Start() {
  const double now = engine::Time::GameTime();
  due_.clear();
  for (const Step& step : _steps) due_.push_back(now + step.at);
  running_ = true;
}

void ScriptedClicks::Update() {
  if (!running_) return;
  // Tested before the steps, so a person's press also stops clicks due in this same frame.
  if (PersonTouched()) {
    running_ = false;
    return;
  }
  const double now = engine::Time::GameTime();
  for (std::size_t i = 0; i < _steps.size(); ++i) {
    if (due_[i] > now) continue;
    if (!Click(_steps[i].target)) {
      Utility::Log::Warning("The scripted clicks stop: nothing is at \"" + _steps[i].target + "\"");
      running_ = false;
      return;
    }
    // Counts on from the due time, not from now, so late frames do not shift the rhythm: `at` 2
    // and `every` 5 come due at 2, 7 and 12 s after Start. After a long stall a step clicks once
    // per frame until it catches up. Infinity retires a step that does not repeat.
    due_[i] = _steps[i].every > 0.0f ? due_[i] + _steps[i].every : std::numeric_limits<double>::infinity();
  }
}

bool ScriptedClicks::PersonTouched() const {
  for (const engine::PointerEvent& event : engine::Input::FrameEvents()) {
    // The tour's own presses are skipped, or its first click would end it.
    if (event.phase == engine::PointerPhase::Down && event.pointerId != kPointerId) return true;
  }
  return false;
}

bool ScriptedClicks::Click(const std::string& target) const {
  const engine::Transform* found = FindInScene(Owner(), target);
  if (found == nullptr) return false;
  engine::Vec2 point(found->Position());
  if (const auto* rect = found->Owner().GetComponent<engine::ui::RectTransform>()) {
    const auto corners = rect->WorldCorners();
    // Halfway between two opposite corners is the middle, wherever the object's own position lies
    // in the rectangle.
    point = engine::Vec2(corners[0] + corners[2]) * 0.5f;
  }
  // A finger cannot touch what lies beyond the screen (a closed screen's parked content).
  const bool onScreen = point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(engine::Screen::Width()) &&
                        point.y < static_cast<float>(engine::Screen::Height());
  // True, though nothing is clicked: false would make Update end the tour.
  if (!onScreen) return true;
  engine::Input::QueuePointer(kPointerId, engine::PointerPhase::Down, point);
  engine::Input::QueuePointer(kPointerId, engine::PointerPhase::Up, point);
  return true;
}

IRONCOURSE_TYPE(ScriptedClicks, engine::Component);

}  // namespace Brenvik::Systems::UI
