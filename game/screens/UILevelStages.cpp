/*
 * Builds a row of dots from the level table and colours them as platforms are cleared. Setup
 * empties the row, instantiates one dot per enemy platform and marks the last one on boss levels.
 * OnPlatformClear serves both the platform and the level-complete event, advancing
 * _currentProgress over the dots in _stages. Enabling runs Setup, so progress starts again from 0.
 */
#include "game/screens/UILevelStages.h"

#include <algorithm>
#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Log.h"
#include "game/screens/LevelTable.h"

namespace Brenvik {

using Systems::Utility::Log;

void UILevelStages::Describe(engine::TypeBuilder<UILevelStages>& type) {
  type.RequiredField("_onPlatformClear", &UILevelStages::_onPlatformClear)
      .RequiredField("_onLevelComplete", &UILevelStages::_onLevelComplete)
      .RequiredField("_onSystemInit", &UILevelStages::_onSystemInit)
      .Field("_completeColor", &UILevelStages::_completeColor)
      .Field("_nextColor", &UILevelStages::_nextColor)
      .RequiredField("_levelsData", &UILevelStages::_levelsData)
      .RequiredField("_currentLevel", &UILevelStages::_currentLevel)
      .RequiredField("_uiStageTemplate", &UILevelStages::_uiStageTemplate);
}

void UILevelStages::OnEnable() {
  Setup();
  if (_onPlatformClear != nullptr) _onPlatformClear->Subscribe(this, &UILevelStages::OnPlatformClear);
  if (_onLevelComplete != nullptr) _onLevelComplete->Subscribe(this, &UILevelStages::OnPlatformClear);
  if (_onSystemInit != nullptr) _onSystemInit->Subscribe(this, &UILevelStages::Setup);
}

void UILevelStages::OnDisable() {
  if (_onPlatformClear != nullptr) _onPlatformClear->Unsubscribe(this, &UILevelStages::OnPlatformClear);
  if (_onLevelComplete != nullptr) _onLevelComplete->Unsubscribe(this, &UILevelStages::OnPlatformClear);
  if (_onSystemInit != nullptr) _onSystemInit->Unsubscribe(this, &UILevelStages::Setup);
}

// Removes every child of the owner, not just dots made by Setup, so nothing lasting should be
// placed under it. Counting upwards relies on Destroy not taking the child out of the list at
// once.
void UILevelStages::Clear() {
  _currentProgress = 0;
  _stages.clear();
  // Switched off as well, so the old row neither shows nor takes room in the frame it goes.
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    engine::SceneObject& old = Owner().Child(i);
    old.SetActive(false);
    engine::Destroy(&old);
  }
}

void UILevelStages::Setup() {
  Clear();
  const int level = _currentLevel != nullptr ? _currentLevel->Value() : 0;
  const Level* entry = TableEntryFor(_levelsData, level, "UILevelStages on \"" + Owner().Name() + "\"");
  if (entry == nullptr || _uiStageTemplate == nullptr) return;
  for (int i = 0; i < entry->platformsWithEnemies; ++i) {
    engine::SceneObject& dot = engine::Instantiate(*_uiStageTemplate, &GetTransform());
    engine::ui::Image* image = dot.GetComponent<engine::ui::Image>();
    if (image != nullptr) image->SetColor(_nextColor);
    // Stored even when the dot has no Image, so that index i in _stages still means the i-th
    // platform.
    _stages.emplace_back(image);
  }
  if (entry->hasLevelBoss) MarkBossStage();
}

void UILevelStages::MarkBossStage() {
  if (_stages.empty() || !_stages.back()) {
    Log::Warning("UILevelStages on \"" + Owner().Name() + "\": a boss level without a stage; no boss marker is shown");
    return;
  }
  engine::SceneObject& last = _stages.back()->Owner();
  // The marker is child 1, so a dot needs at least two children.
  if (last.ChildCount() <= kBossMarkerChild) {
    Log::Warning("UILevelStages on \"" + Owner().Name() + "\": the stage dot has no boss marker (child " +
                 std::to_string(kBossMarkerChild) + ")");
    return;
  }
  last.Child(kBossMarkerChild).SetActive(true);
}

void UILevelStages::OnPlatformClear() {
  ++_currentProgress;
  // Capped at the row's length: with three dots, a fourth event makes progress 4 but done stays 3.
  const std::size_t done = std::min(static_cast<std::size_t>(std::max(_currentProgress, 0)), _stages.size());
  // Colours from the first dot each time; repainting finished dots changes nothing, and empty
  // references are skipped.
  for (std::size_t i = 0; i < done; ++i) {
    if (engine::ui::Image* image = _stages[i].Get()) image->SetColor(_completeColor);
  }
}

IRONCOURSE_TYPE(UILevelStages, engine::Component);

}  // namespace Brenvik
