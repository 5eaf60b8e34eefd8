#pragma once

#include "engine/core/EngineModule.h"

namespace engine {
class World;
}

namespace Brenvik {

class LevelRecord;

// --levels K: the run ends after the frame in which the K-th level was won or failed, as the
// run report's level record tells (a level left by a restart or a continue before its end does
// not count). The run ends as one that ran its frames does: not interrupted.
class LevelLimit final : public engine::EngineModule {
 public:
  // Throws std::runtime_error when the data has no LevelRecord.
  LevelLimit(engine::World& world, int levels);

  void EndFrame() override;

 private:
  int LevelsEnded() const;

  engine::World& world_;
  const LevelRecord* record_;
  int levels_;
};

}  // namespace Brenvik
