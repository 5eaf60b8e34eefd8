/*
 * Steps the registered animators in each Update and keeps the list valid while that pass runs. An
 * event handler called from Evaluate may enable or disable animators, so Add and Remove can arrive
 * in mid-pass.
 */
#include "engine/anim/AnimationModule.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/LogSink.h"

namespace engine {
namespace {

AnimationModule* gCurrent = nullptr;

}  // namespace

AnimationModule::AnimationModule() {
  if (gCurrent != nullptr) throw std::logic_error("only one animation module may exist at a time");
  gCurrent = this;
}

AnimationModule::~AnimationModule() { gCurrent = nullptr; }

AnimationModule* AnimationModule::Current() { return gCurrent; }

void AnimationModule::Add(Animator& animator) { animators_.push_back(&animator); }

void AnimationModule::Remove(Animator& animator) {
  const auto found = std::find(animators_.begin(), animators_.end(), &animator);
  if (found == animators_.end()) return;
  // Erasing during a pass would shift the later animators down one slot, and the loop in Update
  // would skip one of them.
  if (updating_) {
    *found = nullptr;
  } else {
    animators_.erase(found);
  }
}

void AnimationModule::Update() {
  updating_ = true;
  const float deltaTime = Time::DeltaTime();
  // Animators added in mid-pass land beyond this count. Access by index also stays valid when
  // push_back reallocates the list.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* animator = animators_[i];
    if (animator == nullptr) continue;
    try {
      animator->Evaluate(deltaTime);
    } catch (const std::exception& error) {
      // A failing event handler is reported; the other animators go on, as components do.
      LogSink::Error("The animator on \"" + animator->Owner().HierarchyPath() + "\" failed: " + error.what());
    }
  }
  updating_ = false;
  animators_.erase(std::remove(animators_.begin(), animators_.end(), nullptr), animators_.end());
}

}  // namespace engine
