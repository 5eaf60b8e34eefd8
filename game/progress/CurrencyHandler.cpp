/*
 * Adds a fixed payout to a shared currency variable when the level-complete event reports a win.
 * The subscription lasts from OnEnable to OnDisable, and both tolerate a missing event.
 */
#include "game/progress/CurrencyHandler.h"

#include <cstdint>
#include <limits>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"

namespace Brenvik {

void CurrencyHandler::Describe(engine::TypeBuilder<CurrencyHandler>& type) {
  type.RequiredField("_onLevelComplete", &CurrencyHandler::_onLevelComplete)
      .RequiredField("_currency", &CurrencyHandler::_currency)
      .Field("_winAmount", &CurrencyHandler::_winAmount);
}

void CurrencyHandler::OnEnable() {
  if (_onLevelComplete != nullptr) _onLevelComplete->Subscribe(this, &CurrencyHandler::OnLevelComplete);
}

void CurrencyHandler::OnDisable() {
  // Must name the same object and method as the Subscribe call in OnEnable.
  if (_onLevelComplete != nullptr) _onLevelComplete->Unsubscribe(this, &CurrencyHandler::OnLevelComplete);
}

void CurrencyHandler::OnLevelComplete(bool won) {
  if (won) AddCurrency(_winAmount);
}

void CurrencyHandler::AddCurrency(int amount) {
  if (_currency == nullptr) return;
  using Limits = std::numeric_limits<int>;
  // Added in 64 bits because an int sum could overflow before it was compared: 2147483600 + 100 is
  // 2147483700, which is then stored as 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(_currency->Value()) + amount;
  _currency->SetValue(static_cast<int>(sum > Limits::max()   ? Limits::max()
                                       : sum < Limits::min() ? Limits::min()
                                                             : sum));
}

IRONCOURSE_TYPE(CurrencyHandler, engine::SharedAsset);

}  // namespace Brenvik
