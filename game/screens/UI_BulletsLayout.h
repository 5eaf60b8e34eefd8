#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik {

// The HUD's row of bullet icons, one per round of the magazine. A shot empties the icon at the new
// NumberOfBullets, so the row empties from its end; an empty magazine and a cleared platform start
// the refill, which fills the row from its start within ReloadTime; a restart or a continue shows
// it full at once. Each tank's gun writes its own magazine size into MaxBullets when the tank is
// made, after the HUD exists, so the row is made again, full, whenever MaxBullets is written.
class UI_BulletsLayout final : public Systems::UI::UIBehaviour_Component {
 public:
  static void Describe(engine::TypeBuilder<UI_BulletsLayout>& type);

  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Activated() override;

  void Reload();
  void UpdateUI();
  void OnPlatformClear();
  void MakeIcons();

  const std::vector<engine::Ref<engine::ui::Image>>& Bullets() const { return _bullets; }

 private:
  void StartRefill();
  engine::Routine Refill();

  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Core::Events::SimpleEvent* _onContinue = nullptr;
  Systems::Core::Events::SimpleEvent* _onPlatformClear = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _numberOfBullets = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _maxBullets = nullptr;
  Systems::Core::ReactiveVariables::FloatVariable* _reloadTime = nullptr;
  const engine::Template* _bulletTemplate = nullptr;
  engine::ui::Sprite* _emptyBullet = nullptr;
  engine::ui::Sprite* _bullet = nullptr;

  std::vector<engine::Ref<engine::ui::Image>> _bullets;
  engine::RoutineHandle _reloadRoutine;
};

}  // namespace Brenvik
