/*
 * Keeps the sub-behaviours that belong to one sub-state and switches them as the system announces
 * sub-states. Sub-behaviours register and unregister themselves; while enabled, the asset listens
 * to onSubStateChanged.
 */
#include "game/ui/UISubState.h"

#include <algorithm>
#include <limits>

#include "engine/assets/AssetCodecs.h"
#include "game/ui/UISubBehaviour.h"
#include "game/ui/UISystem.h"

namespace Brenvik::Systems::UI {

void UISubState::Describe(engine::TypeBuilder<UISubState>& type) { type.RequiredField("_system", &UISubState::_system); }

void UISubState::Register(UISubBehaviour* subBehaviour) {
  if (subBehaviour == nullptr) return;
  const bool known =
      std::ranges::any_of(subBehaviours, [&](const Registration& r) { return r.subBehaviour == subBehaviour; });
  // The sibling index is read once, here; reordering the hierarchy later does not update it until
  // the sub-behaviour registers anew.
  if (!known) subBehaviours.push_back({subBehaviour, subBehaviour->GetTransform().GetSiblingIndex()});
}

void UISubState::UnRegister(UISubBehaviour* subBehaviour) {
  std::erase_if(subBehaviours, [&](const Registration& r) { return r.subBehaviour == subBehaviour; });
}

void UISubState::Reset() { subBehaviours.clear(); }

void UISubState::DropGone() {
  std::erase_if(subBehaviours, [](const Registration& r) { return !r.subBehaviour; });
}

// Tells whether a living sub-behaviour is registered, not whether its content is showing.
bool UISubState::Active() const {
  return std::ranges::any_of(subBehaviours, [](const Registration& r) { return static_cast<bool>(r.subBehaviour); });
}

int UISubState::FirstActiveIndex() const {
  // Stays at the largest int when nothing living is registered, so an empty sub-state sorts last;
  // with indices 3 and 1 the result is 1.
  int first = std::numeric_limits<int>::max();
  for (const Registration& r : subBehaviours) {
    if (r.subBehaviour) first = std::min(first, r.siblingIndex);
  }
  return first;
}

void UISubState::OnEnable() {
  if (_system != nullptr) _system->onSubStateChanged.Add(this, &UISubState::OnSubStateChanged);
}

void UISubState::OnDisable() {
  if (_system != nullptr) _system->onSubStateChanged.Remove(this, &UISubState::OnSubStateChanged);
}

void UISubState::OnSubStateChanged(UISubState* subState) {
  // Iterates over a copy, because switching content can enable or disable sub-behaviours that
  // register or unregister here and change the vector during the loop.
  const std::vector<Registration> announced = subBehaviours;
  for (const Registration& r : announced) {
    UISubBehaviour* subBehaviour = r.subBehaviour.Get();
    if (subBehaviour == nullptr) continue;
    // Anything but this sub-state hides the content, a null announcement included.
    if (subState == this) {
      subBehaviour->ActivateContent();
    } else {
      subBehaviour->DeactivateContent();
    }
  }
}

IRONCOURSE_TYPE(UISubState, engine::SharedAsset);

}  // namespace Brenvik::Systems::UI
