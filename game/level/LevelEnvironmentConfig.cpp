/*
 * Binds a level's look to its data: the sky is required, while the fog colour has a mid-grey
 * default.
 */
#include "game/level/LevelEnvironmentConfig.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"

void LevelEnvironmentConfig::Describe(engine::TypeBuilder<LevelEnvironmentConfig>& type) {
  type.RequiredField("skybox", &LevelEnvironmentConfig::skybox).Field("fogColor", &LevelEnvironmentConfig::fogColor);
}

IRONCOURSE_TYPE(LevelEnvironmentConfig, engine::SharedAsset);
