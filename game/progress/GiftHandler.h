#pragma once

#include "engine/core/Ref.h"
#include "game/progress/GiftSystem.h"
#include "game/progress/UITankFill.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// On the win screen: each opening asks the gift system for the next gift (unlocking one that is
// due) and fills the bar of its own object towards it.
class GiftHandler final : public Systems::UI::UIBehaviour_Component {
 public:
  static void Describe(engine::TypeBuilder<GiftHandler>& type);

  void Awake() override;
  void Activated() override;

 private:
  GiftSystem* _giftSystem = nullptr;
  engine::Ref<UITankFill> _uiTankFill;
};

}  // namespace Brenvik
