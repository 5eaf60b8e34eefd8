#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Variables.h"
#include "game/progress/GiftSystem.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The win screen's card of the next tank to unlock: its name and its colour on the tank picture,
// with `_unlockedBadge` shown when this opening is the one that unlocks it. With no gift left the
// card says so and the picture keeps its own colour.
class UINextTank final : public Systems::UI::UIBehaviour_Component {
 public:
  static void Describe(engine::TypeBuilder<UINextTank>& type);

  void Activated() override;

 private:
  GiftSystem* _giftSystem = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::Image> _picture;
  engine::Ref<engine::SceneObject> _unlockedBadge;
  std::string _allUnlockedText = "EVERY TANK UNLOCKED";
};

}  // namespace Brenvik
