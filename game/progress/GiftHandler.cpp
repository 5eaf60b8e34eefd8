/*
 * Links the gift system to the fill bar found on the same object in Awake; each activation passes
 * the next gift's level to the bar.
 */
#include "game/progress/GiftHandler.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void GiftHandler::Describe(engine::TypeBuilder<GiftHandler>& type) {
  type.RequiredField("_giftSystem", &GiftHandler::_giftSystem);
}

void GiftHandler::Awake() { _uiTankFill = GetComponent<UITankFill>(); }

void GiftHandler::Activated() {
  if (_giftSystem == nullptr) return;
  // Asked even when there is no bar, because this call may also unlock a gift.
  const int nextLevel = _giftSystem->GetNextGift();
  if (UITankFill* fill = _uiTankFill.Get()) fill->UpdateUI(nextLevel);
}

IRONCOURSE_TYPE(GiftHandler, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
