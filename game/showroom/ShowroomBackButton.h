#pragma once

#include "game/ui/ButtonElement.h"

namespace Brenvik::Showroom {

// Leaves the showroom for the game (build index 0).
class ShowroomBackButton final : public Systems::Core::UIElements::ButtonElement {
 public:
  static constexpr int kGameScene = 0;

  void OnButtonClick() override;
};

}  // namespace Brenvik::Showroom
