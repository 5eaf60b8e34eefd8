#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/LevelGenerator.h"

namespace Brenvik {

// The run's record of the levels played, for the run report's "levels": one entry per level the
// generator built, with its platforms, how many were cleared, how it ended (LevelEnd true: won,
// false: failed; otherwise unfinished), its game time, its kills (EnemyKilled), the tank's health
// left, the machine-gun bullets (BulletFired) and missiles (MissileLaunch) fired and what was
// destroyed, by kind (EnemyDestroyed). An entry ends at its first LevelEnd or when the next level
// is built; what is raised after that counts for no level.
class LevelRecord final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<LevelRecord>& type);

  void OnEnable() override;
  void OnDisable() override;

  // The entries in the order the levels started; one still running counts its time and takes the
  // tank's health as they are now.
  engine::Json ToJson() const;

 private:
  struct Run {
    int level = 0;
    int tableIndex = 0;
    int platforms = 0;
    int platformsCleared = 0;
    std::string result = "unfinished";
    double start = 0.0;
    double end = 0.0;
    int kills = 0;
    double healthLeft = 0.0;
    int shots = 0;
    int missiles = 0;
    // Sorted by kind, so the report's text (and the state hash) never depends on the kill order.
    std::map<std::string, int> killsByKind{};
    bool running = true;
  };

  void Subscribe(bool join);
  void OnLevelBuilt();
  void OnPlatformCleared();
  void OnLevelEnd(bool won);
  void OnEnemyKilled();
  void OnBulletFired();
  void OnMissileLaunch();
  void OnEnemyDestroyed(std::string kind);
  Run* Running();
  void Finish(Run& run, const char* result);
  // PlayerCurrentHealth as a fraction of PlayerHealth, within 0..1 (0 for a full health of 0 or less).
  double HealthLeft() const;

  LevelGenerator* _levelGenerator = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  Systems::Core::Events::Vector3Event* _onEnemyKilled = nullptr;
  Systems::Core::Events::SimpleEvent* _onBulletFired = nullptr;
  Systems::Core::Events::SimpleEvent* _onMissileLaunch = nullptr;
  Systems::Core::Events::StringEvent* _onEnemyDestroyed = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _playerHealth = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _playerCurrentHealth = nullptr;

  std::vector<Run> runs_;
};

}  // namespace Brenvik
