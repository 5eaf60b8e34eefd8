/*
 * Checks a controller's data after loading and resolves names to indices, so that animators can
 * index its lists directly. OnLoaded depends on its order: parameters and states are checked
 * first, then transitions look both up by name, and the default state comes last. The checks count
 * on Fail not returning, since the lines after them use the value just tested. FieldScope objects
 * mark the field and item being checked while they are alive.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <set>

#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

// Returns the first match or -1. The checks for duplicate names make that match the only one once
// loading has succeeded.
template <class Item>
int IndexOf(const std::vector<Item>& items, std::string_view name) {
  const auto found = std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
  return found != items.end() ? static_cast<int>(found - items.begin()) : -1;
}

// Only Int parameters take Equals and NotEqual: Holds compares exactly, which a computed float
// would seldom satisfy.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
      return mode == ConditionMode::If || mode == ConditionMode::IfNot;
    case AnimatorParameterType::Float:
      return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
      return mode != ConditionMode::If && mode != ConditionMode::IfNot;
  }
  return false;
}

void PrepareTrack(AnimationTrack& track, ReadContext& context) {
  if (track.keys.empty()) context.Fail("a track needs at least one key");
  // Evaluate searches the keys by time and needs them sorted. A stable sort keeps keys with equal
  // times in data order, so two keys at one time make a jump from the earlier one's value to the
  // later one's.
  std::stable_sort(track.keys.begin(), track.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  // After sorting, the first key has the smallest time, so one test covers them all.
  if (track.keys.front().time < 0.0f) context.Fail("key times must not be negative");
}

}  // namespace

IRONCOURSE_TYPE(AnimatorController, SharedAsset);

int AnimatorController::FindState(std::string_view name) const { return IndexOf(states_, name); }

int AnimatorController::FindParameter(std::string_view name) const { return IndexOf(parameters_, name); }

void AnimatorController::OnLoaded(ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  CheckParameters(context);
  PrepareStates(context);
  ResolveTransitions(context);
  const FieldScope scope(context, "defaultState");
  // Index 0 is valid for an empty name because PrepareStates has refused an empty list of states.
  defaultStateIndex_ = defaultState_.empty() ? 0 : FindState(defaultState_);
  if (defaultStateIndex_ < 0) context.Fail("there is no state \"" + defaultState_ + "\"");
}

void AnimatorController::CheckParameters(ReadContext& context) const {
  // The set holds views into the parameters' own names, which do not change during the check.
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    const FieldScope scope(context, "parameters");
    const FieldScope item(context, i);
    if (parameters_[i].name.empty()) context.Fail("a parameter needs a name");
    if (!names.insert(parameters_[i].name).second)
      context.Fail("two parameters are named \"" + parameters_[i].name + "\"");
  }
}

void AnimatorController::PrepareStates(ReadContext& context) {
  const FieldScope scope(context, "states");
  if (states_.empty()) context.Fail("a controller needs at least one state");
  std::set<std::string_view> names;
  for (std::size_t i = 0; i < states_.size(); ++i) {
    const FieldScope item(context, i);
    AnimatorState& state = states_[i];
    // A state with the reserved name could not be told apart from the wildcard in a transition's
    // `from`.
    if (state.name.empty() || state.name == AnimatorTransition::kAnyState) {
      context.Fail("a state needs a name other than \"" + std::string(AnimatorTransition::kAnyState) + "\"");
    }
    if (!names.insert(state.name).second) context.Fail("two states are named \"" + state.name + "\"");
    // Animators divide by the length and take remainders by it, so zero must not get through.
    if (state.length <= 0.0f) context.Fail("the length must be positive");
    if (state.speed < 0.0f) context.Fail("the speed must not be negative");
    for (std::size_t t = 0; t < state.tracks.size(); ++t) {
      const FieldScope tracks(context, "tracks");
      const FieldScope track(context, t);
      PrepareTrack(state.tracks[t], context);
    }
    // Events are fired in list order within a pass, so they are sorted by time; those at the same
    // time keep their data order.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
}

void AnimatorController::ResolveTransitions(ReadContext& context) {
  const FieldScope scope(context, "transitions");
  for (std::size_t i = 0; i < transitions_.size(); ++i) {
    const FieldScope item(context, i);
    AnimatorTransition& transition = transitions_[i];
    // Both the wildcard and an unknown name give -1. The check below refuses the unknown name, so
    // after loading a negative index means any state.
    transition.fromIndex = transition.from == AnimatorTransition::kAnyState ? -1 : FindState(transition.from);
    if (transition.from != AnimatorTransition::kAnyState && transition.fromIndex < 0) {
      context.Fail("there is no state \"" + transition.from + "\" to go from");
    }
    transition.toIndex = FindState(transition.to);
    if (transition.toIndex < 0) context.Fail("there is no state \"" + transition.to + "\" to go to");
    // With neither, the test over an empty list of conditions would succeed and the transition
    // would be taken at the first chance.
    if (transition.conditions.empty() && !transition.HasExitTime()) {
      context.Fail("a transition needs conditions or an exit time");
    }
    ResolveConditions(transition, context);
  }
  // Moves the transitions from any state to the front and keeps the order within both groups: A to
  // B, any to C, B to A, any to D becomes any to C, any to D, A to B, B to A. It runs after the
  // loop, so the positions given to FieldScope are those in the data.
  std::stable_partition(transitions_.begin(), transitions_.end(),
                        [](const AnimatorTransition& transition) { return transition.fromIndex < 0; });
}

void AnimatorController::ResolveConditions(AnimatorTransition& transition, ReadContext& context) const {
  for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
    const FieldScope conditions(context, "conditions");
    const FieldScope item(context, c);
    AnimatorCondition& condition = transition.conditions[c];
    // Holds uses this index without a check of its own, so an unknown name has to fail here.
    condition.parameterIndex = FindParameter(condition.parameter);
    if (condition.parameterIndex < 0) context.Fail("there is no parameter \"" + condition.parameter + "\"");
    const AnimatorParameterType type = parameters_[static_cast<std::size_t>(condition.parameterIndex)].type;
    if (!ModeFits(condition.mode, type)) {
      context.Fail("the mode " + std::string(EnumName(condition.mode)) + " does not test a parameter of type " +
                   std::string(EnumName(type)));
    }
  }
}

// defaultStateIndex_ is not a data field, because OnLoaded derives it from defaultState_.
void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
  type.Field("parameters", &AnimatorController::parameters_)
      .Field("states", &AnimatorController::states_)
      .Field("transitions", &AnimatorController::transitions_)
      .Field("defaultState", &AnimatorController::defaultState_);
}

}  // namespace engine
