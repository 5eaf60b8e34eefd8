#pragma once

#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/LevelsData.h"

namespace Brenvik {

// The debug screen's list of every level of the table, one button each (its first child's text
// shows the level's number from 1); a click restarts the game at that level.
class UI_LevelSelector final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<UI_LevelSelector>& type);

  void Awake() override;

  void LoadLevel(int level);

 private:
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  engine::Ref<engine::SceneObject> _characterCamera;
  const engine::Template* _levelButtonTemplate = nullptr;
  LevelsData* _levelsData = nullptr;
};

}  // namespace Brenvik
