#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

template <class C>
class TypeBuilder;

// Plays an AnimatorController on its object: keeps the parameter values, the current state and
// its time, takes transitions, moves the objects the state's tracks name and calls the state's
// events on the object's components. It advances once a frame, after the frame's Update,
// timed routines and tweens, by the scaled frame time (AnimationModule); a disabled animator or
// one on an inactive object holds still. In data:
//   {"type": "Animator", "controller": "SoldierAnimator", "speed": 1}
class Animator final : public Component {
 public:
  AnimatorController* Controller() const { return controller_; }
  // Starts over in the controller's default state with its parameter defaults.
  void SetController(AnimatorController* controller);
  float Speed() const { return speed_; }
  // Not below 0.
  void SetSpeed(float speed);

  // Parameters by name; an unknown name, or one of another type, is a warning in the log.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  // Stays set until a transition that tests it is taken, or until reset.
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // Switches to the state at once, from its start (also when it is the current state).
  void Play(const std::string& stateName);
  // The current state's name; empty without a controller.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view stateName) const { return !stateName.empty() && CurrentStateName() == stateName; }
  // Seconds played in the current state (loops counted), and that in lengths of the state.
  float StateTime() const { return static_cast<float>(time_); }
  float NormalizedTime() const;

  // One step of `deltaTime` game seconds: a transition (at most one), then the playback with
  // its events, then the pose.
  void Evaluate(float deltaTime);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Animator>& type);

 private:
  int ParameterIndex(std::string_view name, AnimatorParameterType type) const;
  void SetValue(std::string_view name, AnimatorParameterType type, float value);
  float Value(std::string_view name, AnimatorParameterType type) const;
  void Restart();
  void Enter(int state);
  bool Holds(const AnimatorCondition& condition) const;
  void TakeTransition();
  void Advance(float delta);
  void FireEvents(const AnimatorState& state, double from, double to, bool includeFrom);
  void SendEvent(const AnimationEvent& event);
  void ApplyPose(int stateIndex, float time);
  void FindTargets();

  AnimatorController* controller_ = nullptr;
  float speed_ = 1.0f;
  std::vector<float> values_;
  int state_ = -1;
  double time_ = 0.0;
  bool justEntered_ = false;
  std::uint64_t entries_ = 0;  // counts state entries, so an event that switches state is noticed
  std::vector<std::vector<Ref<Transform>>> targets_;  // per state, per track
};

}  // namespace engine
