#pragma once

#include "engine/tween/Tween.h"
#include "game/core/Variables.h"
#include "game/ui/ImageElement.h"

namespace Brenvik {

// The bar that fills towards the next gift on the win screen.
class UITankFill final : public Systems::Core::UIElements::ImageElement {
 public:
  static void Describe(engine::TypeBuilder<UITankFill>& type);

  // Empties the bar at once, then fills it to CurrentLevel / nextLevel over `_animationDuration`.
  // A next gift at level 0 (0 / 0) shows the bar full.
  void UpdateUI(int nextLevel);

  void OnDestroy() override;

 private:
  float _animationDuration = 1.0f;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  engine::Tween fill_;
};

}  // namespace Brenvik
