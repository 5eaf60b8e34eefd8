#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Brenvik::Systems::UI {

class UISubState;

// A part of a screen shown in some sub-states only: while enabled it is registered with each of
// `activeSubStates`, which show or hide its `content` as sub-states are announced.
class UISubBehaviour : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UISubBehaviour>& type);

  void OnEnable() override;
  void OnDisable() override;

  void ActivateContent();
  void DeactivateContent();
  bool IsOpen() const { return isOpen; }

 protected:
  virtual void OnOpened();
  virtual void OnClosed();

 private:
  engine::Ref<engine::SceneObject> content;
  std::vector<UISubState*> activeSubStates;
  bool isOpen = false;
};

}  // namespace Brenvik::Systems::UI
