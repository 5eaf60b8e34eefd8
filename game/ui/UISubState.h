#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::UI {

class UISubBehaviour;
class UISystem;

// A part setting inside a screen. Sub-behaviours register with the sub-states they belong to
// while enabled; when the system announces a sub-state, this one shows the content of its
// sub-behaviours if it is the one announced and hides it otherwise.
class UISubState final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<UISubState>& type);

  // With its index among its siblings at this moment; a second registration is ignored.
  void Register(UISubBehaviour* subBehaviour);
  void UnRegister(UISubBehaviour* subBehaviour);
  void Reset();
  // Forgets the sub-behaviours that no longer exist.
  void DropGone();
  // Some registered sub-behaviour still exists.
  bool Active() const;
  // The smallest sibling index among them; the largest int when there is none.
  int FirstActiveIndex() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Registration {
    engine::Ref<UISubBehaviour> subBehaviour;
    int siblingIndex = 0;
  };

  // Announcing may enable or disable other sub-behaviours, which registers or unregisters them:
  // it runs over the registrations as they were when it began.
  void OnSubStateChanged(UISubState* subState);

  UISystem* _system = nullptr;
  // In registration order.
  std::vector<Registration> subBehaviours;
};

}  // namespace Brenvik::Systems::UI
