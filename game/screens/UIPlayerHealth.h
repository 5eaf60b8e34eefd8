#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/core/Variables.h"

namespace Brenvik {

// The HUD's health bar: its fill follows PlayerCurrentHealth / PlayerHealth, also while its object
// is inactive (it hears from creation to destruction). A full health of 0 or less shows an empty
// bar, and the fill stays between empty and full.
class UIPlayerHealth final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UIPlayerHealth>& type);

  void Awake() override;
  void OnDestroy() override;

  void UpdateUI();

 private:
  Systems::Core::ReactiveVariables::IntVariable* _playerHealth = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _playerCurrentHealth = nullptr;
  engine::Ref<engine::ui::Image> _fill;
};

}  // namespace Brenvik
