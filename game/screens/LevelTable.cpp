/*
 * Finds a level's table entry by the generator's rule; TableEntryFor goes through TableIndexFor,
 * so a missing entry is logged in one place.
 */
#include "game/screens/LevelTable.h"

#include <string>

#include "game/core/Log.h"
#include "game/level/LevelGenerator.h"

namespace Brenvik {

std::optional<int> TableIndexFor(const LevelsData* table, int level, std::string_view reader) {
  // A null table counts as an empty one.
  const int count = table != nullptr ? static_cast<int>(table->levels.size()) : 0;
  const std::optional<int> index = LevelGenerator::TableIndex(level, count);
  if (!index) {
    Systems::Utility::Log::Error(std::string(reader) + ": the level table has no levels; level " +
                                 std::to_string(level) + " is not shown");
  }
  return index;
}

const Level* TableEntryFor(const LevelsData* table, int level, std::string_view reader) {
  const std::optional<int> index = TableIndexFor(table, level, reader);
  // Points into the table's own list, so it holds only while that list is unchanged.
  return index ? &table->levels[static_cast<std::size_t>(*index)] : nullptr;
}

}  // namespace Brenvik
