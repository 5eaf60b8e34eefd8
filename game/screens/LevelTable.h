#pragma once

#include <optional>
#include <string_view>

#include "game/level/LevelsData.h"

namespace Brenvik {

// What the screens read of the level table for a level number: the entry the level generator
// builds for it (LevelGenerator::TableIndex, the one rule). A missing or empty table has no entry;
// that is logged as an error naming `reader`, and the screen shows nothing of it.
std::optional<int> TableIndexFor(const LevelsData* table, int level, std::string_view reader);
const Level* TableEntryFor(const LevelsData* table, int level, std::string_view reader);

}  // namespace Brenvik
