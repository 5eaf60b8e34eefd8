#pragma once

#include "game/ui/ButtonElement.h"

namespace Brenvik {

// Leaves the game for the showroom scene (build index 1).
class UI_CPIButton final : public Systems::Core::UIElements::ButtonElement {
 public:
  static constexpr int kShowroomScene = 1;

  void OnButtonClick() override;
};

}  // namespace Brenvik
