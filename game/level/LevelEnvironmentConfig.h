#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Color.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"

// The look of a level: its sky and the colour of its fog. The level generator puts both in force
// when it builds the level; the fog's distances stay as the scene set them.
class LevelEnvironmentConfig final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<LevelEnvironmentConfig>& type);

  // A material with the Sky shader.
  engine::Material* skybox = nullptr;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
};
