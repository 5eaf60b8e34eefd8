#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/Event.h"
#include "game/core/Variables.h"
#include "game/level/ISpawnable.h"

namespace Brenvik {

// The system that places the selected tank under the level parent and raises TargetChange with
// it. A SelectedPlayer that names no tank (an old or edited save) spawns tank 0 with a warning
// and is left as it is. It reports completion at once, also when it has no tank to spawn.
// What a tank template needs to drive the course (its tag, its body, where it is created) is in
// docs/levels.md, "What a tank template needs".
class PlayerSpawner final : public Systems::Core::BrenvikSystem, public ISpawnable {
 public:
  static void Describe(engine::TypeBuilder<PlayerSpawner>& type);

  void Initialize() override;
  // Removes the spawned tank at once, so that the next one is never found beside it.
  void Clear() override;

  // The spawned tank, or empty.
  engine::Ref<engine::SceneObject> player;

 private:
  void Spawn();
  const engine::Template* SelectedTemplate() const;

  std::vector<const engine::Template*> _playerTemplates;
  Systems::Core::ReactiveVariables::IntVariable* _selectedTemplate = nullptr;
  Systems::Core::Events::SceneObjectEvent* _onTargetChange = nullptr;
  engine::Vec3 _playerPosition{0.0f};
  engine::Vec3 _playerRotation{0.0f};
};

}  // namespace Brenvik
