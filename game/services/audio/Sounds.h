#pragma once

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "game/services/audio/ClipData.h"

namespace Brenvik::Systems::Audio {

// A variant of a sound cue: its key and the clips one of which plays each time.
struct Sounds {
  static void Describe(engine::TypeBuilder<Sounds>& type);

  std::string langKey = "default";
  std::vector<ClipData> clips;
};

}  // namespace Brenvik::Systems::Audio
