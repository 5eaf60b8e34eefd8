/*
 * Folds nested canvas groups into one state and refreshes the controls below when that state may
 * change whether they can be used. Below takes a single step, from the state above a group to the
 * state under it, and StateAt chains those steps from the root down to one object.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

IRONCOURSE_TYPE(CanvasGroup, Component);

void CanvasGroup::SetInteractable(bool interactable) {
  if (interactable == interactable_) return;
  interactable_ = interactable;
  RefreshControls();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignore == ignoreParentGroups_) return;
  ignoreParentGroups_ = ignore;
  RefreshControls();
}

GroupState CanvasGroup::Below(const GroupState& above) const {
  if (!IsActiveAndEnabled()) return above;
  // Alphas multiply and the flags must hold at every level: 0.5 under 0.5 gives 0.25, but 0.5 if
  // this group ignores its parents.
  const GroupState base = ignoreParentGroups_ ? GroupState{} : above;
  return {base.alpha * alpha_, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::StateAt(const SceneObject& object) {
  std::vector<const CanvasGroup*> groups;
  for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
    if (const CanvasGroup* group = at->GetComponent<CanvasGroup>()) groups.push_back(group);
  }
  GroupState state;
  // The groups were gathered from the object upwards, so they are applied in reverse: a group that
  // ignores its parents must discard only what lies above it.
  for (auto group = groups.rbegin(); group != groups.rend(); ++group) state = (*group)->Below(state);
  return state;
}

void CanvasGroup::OnEnable() { RefreshControls(); }
void CanvasGroup::OnDisable() { RefreshControls(); }

void CanvasGroup::RefreshControls() const {
  for (Selectable* control : Owner().GetComponentsInChildren<Selectable>(true)) control->RefreshTint();
}

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& type) {
  type.Field("alpha", &CanvasGroup::alpha_)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
      .Method("SetAlpha", &CanvasGroup::SetAlpha)
      .Method("SetInteractable", &CanvasGroup::SetInteractable)
      .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine::ui
