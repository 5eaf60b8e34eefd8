#pragma once

#include <string>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Event.h"
#include "game/level/LevelGenerator.h"

namespace Brenvik {

// The run's record of the levels played, for the run report's "levels": one entry per level the
// generator built, with its platforms, how many were cleared, how it ended (LevelEnd true: won,
// false: failed; otherwise unfinished), its game time and its kills (EnemyKilled). An entry ends
// at its first LevelEnd or when the next level is built.
class LevelRecord final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<LevelRecord>& type);

  void OnEnable() override;
  void OnDisable() override;

  // The entries in the order the levels started; one still running counts its time until now.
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
    bool running = true;
  };

  void OnLevelBuilt();
  void OnPlatformCleared();
  void OnLevelEnd(bool won);
  void OnEnemyKilled();
  Run* Running();
  void Finish(Run& run, const char* result);

  LevelGenerator* _levelGenerator = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  Systems::Core::Events::Vector3Event* _onEnemyKilled = nullptr;

  std::vector<Run> runs_;
};

}  // namespace Brenvik
