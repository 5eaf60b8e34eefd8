#pragma once

#include "engine/scene/SceneObject.h"

namespace engine::ui {

// What the canvas groups on an object and above it say about it.
struct GroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// Settings for a whole subtree of the UI: its alpha multiplies everything drawn below it, and it
// can make the controls below it unusable (`interactable`) or let the pointer pass through them
// (`blocksRaycasts`). A group with `ignoreParentGroups` starts afresh instead of combining with
// the groups above it.
//
// Data: {"type": "CanvasGroup", "alpha": 0.5, "interactable": true, "blocksRaycasts": true,
//        "ignoreParentGroups": false}
class CanvasGroup final : public Component {
 public:
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  // The state below this group, given the state above it. A disabled group changes nothing.
  GroupState Below(const GroupState& above) const;
  // The state of `object` from every group on it and above it.
  static GroupState StateAt(const SceneObject& object);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<CanvasGroup>& type);

 private:
  // The controls below show whether they can be used.
  void RefreshControls() const;

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
