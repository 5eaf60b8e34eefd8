#pragma once

#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/LevelEnvironmentConfig.h"
#include "game/level/UIChapterConfig.h"

namespace Brenvik {

// One entry of the level table: the course of platforms from the start, its look, and how it ends.
struct Level {
  static void Describe(engine::TypeBuilder<Level>& type);

  // Templates whose root carries a Platform, in course order.
  std::vector<const engine::Template*> platforms;
  UIChapterConfig* chapter = nullptr;
  LevelEnvironmentConfig* environment = nullptr;
  // How many of the platforms carry enemies: the stage markers of the heads-up display.
  int platformsWithEnemies = 0;
  // The last platform is a boss finish and `boss` is placed on it.
  bool hasLevelBoss = false;
  bool desertEmptyEnd = false;
  bool forestEmptyEnd = false;
  bool winterEmptyEnd = false;
  const engine::Template* boss = nullptr;
};

}  // namespace Brenvik
