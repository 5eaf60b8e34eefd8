#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"
#include "engine/assets/SharedAsset.h"

namespace engine {

// The states, parameters and transitions of a kind of figure, shared by every Animator that
// plays it (docs/animation.md shows the data). When it loads, names are resolved and checked:
// unique state and parameter names, transitions between known states, conditions on known
// parameters of a fitting type, tracks with keys, positive lengths and speeds.
class AnimatorController final : public SharedAsset {
 public:
  const std::vector<AnimatorParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimatorState>& States() const { return states_; }
  // Transitions from "Any State" first, then the others, each in data order.
  const std::vector<AnimatorTransition>& Transitions() const { return transitions_; }
  // The state an animator starts in: "defaultState", or the first state.
  int DefaultState() const { return defaultStateIndex_; }
  int FindState(std::string_view name) const;
  int FindParameter(std::string_view name) const;

  void OnLoaded(ReadContext& context, const std::filesystem::path& dataFolder) override;

  static void Describe(TypeBuilder<AnimatorController>& type);

 private:
  void CheckParameters(ReadContext& context) const;
  void PrepareStates(ReadContext& context);
  void ResolveTransitions(ReadContext& context);
  void ResolveConditions(AnimatorTransition& transition, ReadContext& context) const;

  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string defaultState_;
  int defaultStateIndex_ = -1;
};

}  // namespace engine
