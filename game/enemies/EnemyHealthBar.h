#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"
#include "game/ui/ImageElement.h"

namespace Brenvik::UI {

// A soldier's health bar: the filled image of a world-space canvas, whose holder (the bar's
// parent, inactive until the soldier is woken) turns its forward axis to the main camera every
// frame. The main camera is looked up again while there is none (it is off during a missile's
// flight); without one the holder keeps its turn.
class EnemyHealthBar final : public Systems::Core::UIElements::ImageElement {
 public:
  static void Describe(engine::TypeBuilder<EnemyHealthBar>& type);

  void Awake() override;
  void Update() override;

  // The bar's fill, 0 to 1.
  void UpdateUI(float amount);

 private:
  engine::Transform* MainCamera();

  engine::Ref<engine::Transform> _camera;
};

}  // namespace Brenvik::UI
