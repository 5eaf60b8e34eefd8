#include "game/level/Level.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"

namespace Brenvik {

void Level::Describe(engine::TypeBuilder<Level>& type) {
  // An empty course is reported when the level is built, with its number: the rest still builds.
  type.Field("platforms", &Level::platforms)
      .RequiredField("chapter", &Level::chapter)
      .RequiredField("environment", &Level::environment)
      .Field("platformsWithEnemies", &Level::platformsWithEnemies)
      .Field("hasLevelBoss", &Level::hasLevelBoss)
      .Field("desertEmptyEnd", &Level::desertEmptyEnd)
      .Field("forestEmptyEnd", &Level::forestEmptyEnd)
      .Field("winterEmptyEnd", &Level::winterEmptyEnd)
      .Field("boss", &Level::boss);
}

}  // namespace Brenvik
