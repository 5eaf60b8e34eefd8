/*
 * Plays a controller's states on one object and the objects below it. Restart fills values_ and
 * targets_ in the order of the controller's parameters, states and tracks, so the other methods
 * can use the controller's indices on them. Evaluate takes a transition, advances time_, fires the
 * events passed on the way and then poses the targets. Event handlers may call Play or
 * SetController in the middle of that step; the code that runs after a handler therefore compares
 * entries_ before it goes on with the old state.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationModule.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/core/LogSink.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// CurrentStateName returns a reference, so the empty name must be an object that outlives the
// call.
const std::string kNoState;

ArgValue ArgumentFor(ArgKind kind, const AnimationEvent& event) {
  switch (kind) {
    case ArgKind::Float:
      return event.floatParameter;
    case ArgKind::Int:
      return event.intParameter;
    case ArgKind::String:
      return event.stringParameter;
    case ArgKind::Bool:
      return event.intParameter != 0;
    // A method of any other kind gets an empty argument value.
    default:
      return {};
  }
}

}  // namespace

IRONCOURSE_TYPE(Animator, Component);

void Animator::SetController(AnimatorController* controller) {
  controller_ = controller;
  Restart();
}

void Animator::SetSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

int Animator::ParameterIndex(std::string_view name, AnimatorParameterType type) const {
  // Without a controller the lookup counts as an unknown name, so the code past the warning can
  // rely on controller_ being set.
  const int index = controller_ != nullptr ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    LogSink::Warning("The animator on \"" + Owner().HierarchyPath() + "\" has no parameter \"" + std::string(name) +
                     "\"");
    return -1;
  }
  const AnimatorParameterType actual = controller_->Parameters()[static_cast<std::size_t>(index)].type;
  if (actual != type) {
    LogSink::Warning("The animator parameter \"" + std::string(name) + "\" on \"" + Owner().HierarchyPath() +
                     "\" is of type " + std::string(EnumName(actual)) + ", not " + std::string(EnumName(type)));
    return -1;
  }
  return index;
}

// All parameter types share one list of floats: bools and triggers are stored as 0 or 1, and
// integers are exact up to a magnitude of 16777216.
void Animator::SetValue(std::string_view name, AnimatorParameterType type, float value) {
  const int index = ParameterIndex(name, type);
  if (index >= 0) values_[static_cast<std::size_t>(index)] = value;
}

float Animator::Value(std::string_view name, AnimatorParameterType type) const {
  const int index = ParameterIndex(name, type);
  return index >= 0 ? values_[static_cast<std::size_t>(index)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
  SetValue(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const { return Value(name, AnimatorParameterType::Bool) != 0.0f; }
void Animator::SetInteger(std::string_view name, int value) {
  SetValue(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
  return static_cast<int>(Value(name, AnimatorParameterType::Int));
}
void Animator::SetFloat(std::string_view name, float value) { SetValue(name, AnimatorParameterType::Float, value); }
float Animator::GetFloat(std::string_view name) const { return Value(name, AnimatorParameterType::Float); }
void Animator::SetTrigger(const std::string& name) { SetValue(name, AnimatorParameterType::Trigger, 1.0f); }
void Animator::ResetTrigger(const std::string& name) { SetValue(name, AnimatorParameterType::Trigger, 0.0f); }

void Animator::Play(const std::string& stateName) {
  const int state = controller_ != nullptr ? controller_->FindState(stateName) : -1;
  if (state < 0) {
    LogSink::Warning("The animator on \"" + Owner().HierarchyPath() + "\" has no state \"" + stateName + "\"");
    return;
  }
  Enter(state);
}

const std::string& Animator::CurrentStateName() const {
  return state_ >= 0 ? controller_->States()[static_cast<std::size_t>(state_)].name : kNoState;
}

// Loops are not wrapped, so 5 seconds in a looping state of length 2 give 2.5. A state that does
// not loop stops at 1. The division relies on the controller refusing lengths that are not
// positive.
float Animator::NormalizedTime() const {
  return state_ >= 0 ? static_cast<float>(time_ / controller_->States()[static_cast<std::size_t>(state_)].length)
                     : 0.0f;
}

void Animator::Restart() {
  // With a null controller Enter is not reached, so this count is what tells a running FireEvents
  // to stop.
  ++entries_;
  values_.clear();
  state_ = -1;
  targets_.clear();
  if (controller_ == nullptr) return;
  for (const AnimatorParameter& parameter : controller_->Parameters()) {
    const bool boolean =
        parameter.type == AnimatorParameterType::Bool || parameter.type == AnimatorParameterType::Trigger;
    // Any nonzero default of a bool or trigger becomes 1, the same value SetBool and SetTrigger
    // store.
    values_.push_back(boolean ? (parameter.defaultValue != 0.0f ? 1.0f : 0.0f) : parameter.defaultValue);
  }
  FindTargets();
  Enter(controller_->DefaultState());
}

void Animator::FindTargets() {
  for (const AnimatorState& state : controller_->States()) {
    std::vector<Ref<Transform>>& targets = targets_.emplace_back();
    for (const AnimationTrack& track : state.tracks) {
      Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
      if (target == nullptr) {
        LogSink::Warning("The animator on \"" + Owner().HierarchyPath() + "\" finds no \"" + track.path +
                         "\" for its state \"" + state.name + "\"");
      }
      // A missing target is stored too, because ApplyPose pairs targets and tracks by index.
      // Skipping it would move every later track of the state to the wrong object.
      targets.emplace_back(target);
    }
  }
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  justEntered_ = true;
  ++entries_;
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  const float value = values_[static_cast<std::size_t>(condition.parameterIndex)];
  switch (condition.mode) {
    case ConditionMode::If:
      return value != 0.0f;
    case ConditionMode::IfNot:
      return value == 0.0f;
    case ConditionMode::Greater:
      return value > condition.threshold;
    case ConditionMode::Less:
      return value < condition.threshold;
    case ConditionMode::Equals:
      return value == condition.threshold;
    case ConditionMode::NotEqual:
      return value != condition.threshold;
  }
  return false;
}

// The first transition in the controller's order that passes its tests wins, so those from any
// state go before the others.
void Animator::TakeTransition() {
  const float normalized = NormalizedTime();
  for (const AnimatorTransition& transition : controller_->Transitions()) {
    // A negative fromIndex stands for any state. Such a transition is passed over while its target
    // is already playing; otherwise a condition that stays true would restart that state at every
    // step.
    const bool fromHere = transition.fromIndex == state_ || (transition.fromIndex < 0 && transition.toIndex != state_);
    // Exit times are in lengths of the state: with length 2 and exit time 0.9, the transition
    // waits until 1.8 seconds have been played.
    if (!fromHere || (transition.HasExitTime() && normalized < transition.exitTime)) continue;
    if (!std::all_of(transition.conditions.begin(), transition.conditions.end(),
                     [this](const AnimatorCondition& condition) { return Holds(condition); })) {
      continue;
    }
    // Only the triggers tested by the transition taken are cleared. Other triggers stay set for a
    // later step.
    for (const AnimatorCondition& condition : transition.conditions) {
      const auto index = static_cast<std::size_t>(condition.parameterIndex);
      if (controller_->Parameters()[index].type == AnimatorParameterType::Trigger) values_[index] = 0.0f;
    }
    Enter(transition.toIndex);
    return;
  }
}

void Animator::Evaluate(float deltaTime) {
  if (controller_ == nullptr || state_ < 0) return;
  TakeTransition();
  // The state is looked up after TakeTransition, so a state just entered advances at its own speed
  // in the same step.
  Advance(deltaTime * speed_ * controller_->States()[static_cast<std::size_t>(state_)].speed);
}

void Animator::Advance(float delta) {
  const AnimatorState& state = controller_->States()[static_cast<std::size_t>(state_)];
  const std::uint64_t entry = entries_;
  const double from = time_;
  double to = from + std::max(delta, 0.0f);
  // Once the end is reached, later steps have from equal to to, so no event fires again while the
  // last pose is held.
  if (!state.loop) to = std::min(to, static_cast<double>(state.length));
  const bool includeFrom = justEntered_;
  justEntered_ = false;
  // Time and the entry flag are stored before the events fire. If a handler calls Play, Enter
  // resets both, and writing them afterwards would undo that reset.
  time_ = to;
  FireEvents(state, from, to, includeFrom);
  if (controller_ == nullptr || state_ < 0) return;
  // When an event switched the state, the new one shows its first pose.
  const float poseTime =
      entries_ != entry ? 0.0f : static_cast<float>(state.loop ? std::fmod(to, static_cast<double>(state.length)) : to);
  // The index is read again here because a handler may have changed state_.
  ApplyPose(state_, poseTime);
}

// Fires the events in the interval from `from`, normally excluded, to `to`, included, so an event
// on the border of two steps fires once. On a loop each pass shifts the event times by one length:
// with length 2, a step from 1.8 to 2.6 covers passes 0 and 1, and an event at 0.5 fires in pass 1
// at 2.5.
void Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
  if (state.events.empty()) return;
  const auto length = static_cast<double>(state.length);
  const auto firstPass = state.loop ? static_cast<std::int64_t>(std::floor(from / length)) : 0;
  const auto lastPass = state.loop ? static_cast<std::int64_t>(std::floor(to / length)) : 0;
  const std::uint64_t entry = entries_;
  for (std::int64_t pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& event : state.events) {
      const double at = static_cast<double>(pass) * length + event.time;
      // Right after an entry the start itself counts; without this an event at time 0 would be
      // missed on the first pass.
      const bool reached = includeFrom ? at >= from : at > from;
      if (!reached || at > to) continue;
      SendEvent(event);
      // The rest of the list belongs to the state that was left, so its events are dropped.
      if (entries_ != entry) return;
    }
  }
}

void Animator::SendEvent(const AnimationEvent& event) {
  struct Receiver {
    Ref<Component> component;
    TypeInfo::Lookup<MethodInfo> method;
  };
  // Receivers are gathered before the first call, because a handler may add or remove components
  // and so upset a loop over them.
  std::vector<Receiver> receivers;
  for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
    Component& component = Owner().ComponentAt(i);
    const TypeInfo* type = TypeRegistry::Instance().Of(component);
    if (const auto method = type != nullptr ? type->FindMethod(event.function) : TypeInfo::Lookup<MethodInfo>{}) {
      receivers.push_back({&component, method});
    }
  }
  if (receivers.empty()) {
    LogSink::Warning("The animation event \"" + event.function + "\" on \"" + Owner().HierarchyPath() +
                     "\" has no receiver");
  }
  for (const Receiver& receiver : receivers) {
    // Read again just before the call, since an earlier receiver may have destroyed this
    // component.
    if (Component* component = receiver.component.Get()) {
      InvokeMethod(*component, receiver.method, ArgumentFor(receiver.method.member->Parameter(), event));
    }
  }
}

// Only the properties that have a track are written; the others keep what they had, even from an
// earlier state.
void Animator::ApplyPose(int stateIndex, float time) {
  const AnimatorState& state = controller_->States()[static_cast<std::size_t>(stateIndex)];
  const auto& targets = targets_[static_cast<std::size_t>(stateIndex)];
  for (std::size_t i = 0; i < state.tracks.size(); ++i) {
    Transform* target = targets[i].Get();
    if (target == nullptr) continue;
    const Vec3 value = state.tracks[i].Evaluate(time);
    switch (state.tracks[i].property) {
      case AnimatedProperty::Position:
        target->SetLocalPosition(value);
        break;
      case AnimatedProperty::Rotation:
        target->SetLocalRotation(EulerRotation(value));
        break;
      case AnimatedProperty::Scale:
        target->SetLocalScale(value);
        break;
    }
  }
}

void Animator::Awake() { Restart(); }

void Animator::OnEnable() {
  if (AnimationModule* module = AnimationModule::Current()) module->Add(*this);
}

void Animator::OnDisable() {
  if (AnimationModule* module = AnimationModule::Current()) module->Remove(*this);
}

// SendEvent searches all components of the object, this animator included, so an event can name
// one of these methods, such as Play with a state name as its string.
void Animator::Describe(TypeBuilder<Animator>& type) {
  type.Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed_)
      .Method("Play", &Animator::Play)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace engine
