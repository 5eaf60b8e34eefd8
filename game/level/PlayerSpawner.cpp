/*
 * Replaces the tank in the level: a repeated Initialize first destroys the one held in `player`,
 * then a template is chosen by index, instantiated under the level parent and moved to its place.
 * Listeners are told last, when the tank already stands at its position.
 */
#include "game/level/PlayerSpawner.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Log.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

using Systems::Utility::Log;

}  // namespace

void PlayerSpawner::Describe(engine::TypeBuilder<PlayerSpawner>& type) {
  type.RequiredField("_playerTemplates", &PlayerSpawner::_playerTemplates)
      .RequiredField("_selectedTemplate", &PlayerSpawner::_selectedTemplate)
      .RequiredField("_onTargetChange", &PlayerSpawner::_onTargetChange)
      .Field("_playerPosition", &PlayerSpawner::_playerPosition)
      .Field("_playerRotation", &PlayerSpawner::_playerRotation);
}

void PlayerSpawner::Initialize() {
  BrenvikSystem::Initialize();
  if (player) Clear();
  Spawn();
  ReportInitialized();
}

void PlayerSpawner::Clear() {
  if (player) engine::SceneRuntime::Current().DestroyImmediate(*player);
  player.Reset();
}

void PlayerSpawner::Spawn() {
  const engine::Template* source = SelectedTemplate();
  if (source == nullptr) {
    // No target change is raised on this path, and `player` stays empty.
    Log::Error("PlayerSpawner \"" + Name() + "\" has no tank template to spawn");
    return;
  }
  // Made at the origin, then moved: the tank's creation callbacks see it there.
  engine::SceneObject& tank = engine::Instantiate(*source, engine::Directions::Zero,
                                                  engine::EulerRotation(_playerRotation), LevelParent::Get());
  tank.GetTransform().SetPosition(_playerPosition);
  // Recorded before the event, so a listener that reads `player` finds the new tank.
  player = &tank;
  if (_onTargetChange != nullptr) _onTargetChange->Invoke(&tank);
}

const engine::Template* PlayerSpawner::SelectedTemplate() const {
  if (_playerTemplates.empty()) return nullptr;
  const int selected = _selectedTemplate != nullptr ? _selectedTemplate->Value() : 0;
  const int count = static_cast<int>(_playerTemplates.size());
  // With 3 templates, 0 to 2 can pass; -1, 3 or an empty slot go on to the warning. The sign is
  // tested before the cast, which would turn -1 into a huge index.
  if (selected >= 0 && selected < count && _playerTemplates[static_cast<std::size_t>(selected)] != nullptr) {
    return _playerTemplates[static_cast<std::size_t>(selected)];
  }
  Log::Warning("SelectedPlayer is " + std::to_string(selected) + ", which names none of the " + std::to_string(count) +
               " tanks; tank 0 is spawned");
  // Null when slot 0 is itself empty; Spawn then takes its error path.
  return _playerTemplates.front();
}

IRONCOURSE_TYPE(PlayerSpawner, Systems::Core::BrenvikSystem);

}  // namespace Brenvik
