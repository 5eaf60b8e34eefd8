/*
 * Keeps a vector of icon images in step with the magazine by swapping their sprites between full
 * and empty. MakeIcons builds the vector from `_maxBullets`, UpdateUI empties one icon per change
 * of the count, and Refill, a scheduled routine, fills them again one by one. `_reloadRoutine`
 * holds the refill in progress, and it is killed before the row is rebuilt, before a shot is drawn
 * and before another refill starts.
 */
#include "game/screens/UI_BulletsLayout.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"

namespace Brenvik {

using Systems::Utility::Log;

void UI_BulletsLayout::Describe(engine::TypeBuilder<UI_BulletsLayout>& type) {
  type.RequiredField("_onRestart", &UI_BulletsLayout::_onRestart)
      .RequiredField("_onContinue", &UI_BulletsLayout::_onContinue)
      .RequiredField("_onPlatformClear", &UI_BulletsLayout::_onPlatformClear)
      .RequiredField("_numberOfBullets", &UI_BulletsLayout::_numberOfBullets)
      .RequiredField("_maxBullets", &UI_BulletsLayout::_maxBullets)
      .RequiredField("_reloadTime", &UI_BulletsLayout::_reloadTime)
      .RequiredField("_bulletTemplate", &UI_BulletsLayout::_bulletTemplate)
      .RequiredField("_emptyBullet", &UI_BulletsLayout::_emptyBullet)
      .RequiredField("_bullet", &UI_BulletsLayout::_bullet);
}

// Heard from creation to destruction: a tank is made while the HUD may be closed or switched off.
void UI_BulletsLayout::Awake() {
  // Later writes of the maximum rebuild the row; the direct call below builds it from the value
  // already there.
  if (_maxBullets != nullptr) _maxBullets->onValueChanged.Add(this, &UI_BulletsLayout::MakeIcons);
  MakeIcons();
}

void UI_BulletsLayout::OnDestroy() {
  if (_maxBullets != nullptr) _maxBullets->onValueChanged.Remove(this, &UI_BulletsLayout::MakeIcons);
}

void UI_BulletsLayout::MakeIcons() {
  if (_bulletTemplate == nullptr || _maxBullets == nullptr) return;
  // Refill walks `_bullets` across frames with a step worked out from the old size, so it has to
  // stop before the vector is replaced.
  _reloadRoutine.Kill();
  // Switched off as well, so the old row takes no room in the frame it goes.
  for (const engine::Ref<engine::ui::Image>& icon : _bullets) {
    if (!icon) continue;
    icon->Owner().SetActive(false);
    engine::Destroy(&icon->Owner());
  }
  _bullets.clear();
  for (int i = 0; i < _maxBullets->Value(); ++i) {
    engine::SceneObject& copy = engine::Instantiate(*_bulletTemplate, &GetTransform());
    _bullets.emplace_back(copy.GetComponent<engine::ui::Image>());
  }
  Reload();
}

void UI_BulletsLayout::OnEnable() {
  if (_numberOfBullets != nullptr) _numberOfBullets->onValueChanged.Add(this, &UI_BulletsLayout::UpdateUI);
  if (_onRestart != nullptr) _onRestart->Subscribe(this, &UI_BulletsLayout::Reload);
  if (_onContinue != nullptr) _onContinue->Subscribe(this, &UI_BulletsLayout::Reload);
  if (_onPlatformClear != nullptr) _onPlatformClear->Subscribe(this, &UI_BulletsLayout::OnPlatformClear);
}

void UI_BulletsLayout::OnDisable() {
  if (_numberOfBullets != nullptr) _numberOfBullets->onValueChanged.Remove(this, &UI_BulletsLayout::UpdateUI);
  if (_onRestart != nullptr) _onRestart->Unsubscribe(this, &UI_BulletsLayout::Reload);
  if (_onContinue != nullptr) _onContinue->Unsubscribe(this, &UI_BulletsLayout::Reload);
  if (_onPlatformClear != nullptr) _onPlatformClear->Unsubscribe(this, &UI_BulletsLayout::OnPlatformClear);
}

void UI_BulletsLayout::Activated() { Reload(); }

// Can run during a refill without a conflict, since both put the same full sprite on the icons.
void UI_BulletsLayout::Reload() {
  for (const engine::Ref<engine::ui::Image>& icon : _bullets) {
    if (icon) icon->SetSprite(_bullet);
  }
}

void UI_BulletsLayout::UpdateUI() {
  if (_numberOfBullets == nullptr || _maxBullets == nullptr) return;
  const int left = _numberOfBullets->Value();
  // A count equal to the maximum means a full magazine, not a shot, so no icon is emptied and a
  // running refill carries on.
  if (left == _maxBullets->Value()) return;
  _reloadRoutine.Kill();
  // The new count is also the index of the icon just spent: with 5 rounds, the first shot leaves 4
  // and empties `_bullets[4]`, the last leaves 0 and empties `_bullets[0]`. The range check covers
  // a count that does not fit the row.
  if (left < 0 || left >= static_cast<int>(_bullets.size())) {
    Log::Warning("UI_BulletsLayout on \"" + Owner().Name() + "\": " + std::to_string(left) +
                 " bullets left is outside its row of " + std::to_string(_bullets.size()) + " icons");
  } else if (engine::ui::Image* icon = _bullets[static_cast<std::size_t>(left)].Get()) {
    icon->SetSprite(_emptyBullet);
  }
  if (left == 0) StartRefill();
}

void UI_BulletsLayout::OnPlatformClear() { StartRefill(); }

void UI_BulletsLayout::StartRefill() {
  // Two refills at once would fill the row on two different clocks.
  _reloadRoutine.Kill();
  _reloadRoutine = engine::Scheduler::Start(Refill(), Owner());
}

// Every step is timed from the start, so the frames' rounding does not add up along the row.
engine::Routine UI_BulletsLayout::Refill() {
  const float reloadTime = _reloadTime != nullptr ? _reloadTime->Value() : 0.0f;
  // The row is spread over the reload time less 0.1 s. With 1.1 s and 5 icons the step is 0.2 s:
  // the first icon fills at once, the last at 0.8 s, and the routine ends at 1.0 s. An empty row
  // skips the division by zero.
  const float step = _bullets.empty() ? 0.0f : (reloadTime - 0.1f) / static_cast<float>(_bullets.size());
  const double start = engine::Time::GameTime();
  for (std::size_t i = 0; i < _bullets.size(); ++i) {
    if (engine::ui::Image* icon = _bullets[i].Get()) icon->SetSprite(_bullet);
    co_await engine::WaitUntilTime(start + static_cast<double>(step) * static_cast<double>(i + 1));
  }
}

IRONCOURSE_TYPE(UI_BulletsLayout, Systems::UI::UIBehaviour_Component);

}  // namespace Brenvik
