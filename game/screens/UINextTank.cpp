/*
 * Fills the next-tank card whenever Activated runs: it asks the gift system for the next gift and
 * sets the name, colour and badge from it.
 */
#include "game/screens/UINextTank.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"
#include "game/progress/TankGift.h"

namespace Brenvik {

void UINextTank::Describe(engine::TypeBuilder<UINextTank>& type) {
  type.RequiredField("_giftSystem", &UINextTank::_giftSystem)
      .RequiredField("_currentLevel", &UINextTank::_currentLevel)
      .RequiredField("_name", &UINextTank::_name)
      .RequiredField("_picture", &UINextTank::_picture)
      .Field("_unlockedBadge", &UINextTank::_unlockedBadge)
      .Field("_allUnlockedText", &UINextTank::_allUnlockedText);
}

void UINextTank::Activated() {
  if (_giftSystem == nullptr) return;
  // A gift of another type gives null here, just like no gift at all, and shows _allUnlockedText.
  const auto* gift = dynamic_cast<const TankGift*>(_giftSystem->NextGift());
  // The badge needs an exact match: a gift for level 5 shows it while the variable is 5, not at 4
  // or 6.
  const bool dueNow = gift != nullptr && _currentLevel != nullptr && gift->level == _currentLevel->Value();
  if (engine::ui::Text* name = _name.Get()) name->SetText(gift != nullptr ? gift->TankName() : _allUnlockedText);
  if (engine::ui::Image* picture = _picture.Get(); picture != nullptr && gift != nullptr) {
    picture->SetColor(gift->TankColor());
  }
  if (_unlockedBadge) _unlockedBadge->SetActive(dueNow);
}

IRONCOURSE_TYPE(UINextTank, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
