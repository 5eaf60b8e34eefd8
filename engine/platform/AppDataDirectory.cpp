/*
 * Resolves the data directory on the first Path call and keeps it in one static state, so later
 * environment changes go unnoticed until Configure resets it.
 */
#include "engine/platform/AppDataDirectory.h"

#include <cstdlib>

namespace fs = std::filesystem;

namespace engine {
namespace {

struct DirectoryState {
  std::optional<fs::path> chosen;
  fs::path resolved;
  bool created = false;
};

DirectoryState& State() {
  static DirectoryState state;
  return state;
}

}  // namespace

// Replaces the whole state, which also empties the path behind references returned earlier by
// Path.
void AppDataDirectory::Configure(std::optional<fs::path> chosen) { State() = DirectoryState{std::move(chosen), {}, false}; }

const fs::path& AppDataDirectory::Path() {
  DirectoryState& state = State();
  if (!state.created) {
    state.resolved = state.chosen ? *state.chosen : DefaultPath();
    fs::create_directories(state.resolved);
    // Set last, so that a failed creation is tried again on the next call.
    state.created = true;
  }
  return state.resolved;
}

fs::path AppDataDirectory::DefaultPath() {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
    return fs::path(dataHome) / "ironcourse";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home) / ".local" / "share" / "ironcourse";
  }
  return fs::current_path() / "ironcourse-data";
}

}  // namespace engine
