#pragma once

#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/level/Level.h"

namespace Brenvik {

// The level table, in play order. While the data loads it checks what would leave a level stuck
// with no way to notice: every platform template it names must carry its stop trigger on a child
// (the other faults of an entry are reported when the level is built, and the rest of it is built).
class LevelsData final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<LevelsData>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;

  std::vector<Level> levels;
  // The tutorial of each of the first levels, by level number (not table entry: a table played
  // again does not teach again); levels beyond the list have none. Placed under the level parent.
  std::vector<const engine::Template*> tutorials;
};

}  // namespace Brenvik
