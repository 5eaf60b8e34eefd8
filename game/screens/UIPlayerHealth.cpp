/*
 * Keeps a fill image in step with the player's health: a change of _playerCurrentHealth calls
 * UpdateUI, which reads both variables afresh. A change of _playerHealth has no listener here and
 * shows at the next update.
 */
#include "game/screens/UIPlayerHealth.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"

namespace Brenvik {

void UIPlayerHealth::Describe(engine::TypeBuilder<UIPlayerHealth>& type) {
  type.RequiredField("_playerHealth", &UIPlayerHealth::_playerHealth)
      .RequiredField("_playerCurrentHealth", &UIPlayerHealth::_playerCurrentHealth)
      .RequiredField("_fill", &UIPlayerHealth::_fill);
}

void UIPlayerHealth::Awake() {
  if (_playerCurrentHealth != nullptr) _playerCurrentHealth->onValueChanged.Add(this, &UIPlayerHealth::UpdateUI);
}

void UIPlayerHealth::OnDestroy() {
  if (_playerCurrentHealth != nullptr) _playerCurrentHealth->onValueChanged.Remove(this, &UIPlayerHealth::UpdateUI);
}

void UIPlayerHealth::UpdateUI() {
  engine::ui::Image* fill = _fill.Get();
  if (fill == nullptr || _playerHealth == nullptr || _playerCurrentHealth == nullptr) return;
  const int full = _playerHealth->Value();
  // Cast to float before dividing, since 30 / 120 in integers would be 0 instead of 0.25. The test
  // on full avoids division by zero.
  const float share = full > 0 ? static_cast<float>(_playerCurrentHealth->Value()) / static_cast<float>(full) : 0.0f;
  fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
}

IRONCOURSE_TYPE(UIPlayerHealth, engine::Component);

}  // namespace Brenvik
