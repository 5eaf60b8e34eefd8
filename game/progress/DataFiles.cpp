/*
 * Turns a file name into a path in the app data directory and hands the work to the engine's
 * whole-file functions or to std::filesystem.
 */
#include "game/progress/DataFiles.h"

#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace Brenvik {

fs::path DataFiles::FullPath(std::string_view fileName) {
  // Joining with an absolute path drops the directory on the left, so callers must pass a relative
  // name.
  return engine::AppDataDirectory::Path() / fs::path(fileName);
}

std::string DataFiles::Read(std::string_view fileName, std::size_t maxBytes) {
  return engine::ReadWholeFile(FullPath(fileName), maxBytes);
}

void DataFiles::Write(std::string_view fileName, std::string_view content) {
  engine::WriteWholeFile(FullPath(fileName), content);
}

// False for a directory as well as for a missing file.
bool DataFiles::Exists(std::string_view fileName) { return fs::is_regular_file(FullPath(fileName)); }

bool DataFiles::Delete(std::string_view fileName) { return fs::remove(FullPath(fileName)); }

int DataFiles::RemoveAbandonedWrites(std::string_view fileName) {
  return engine::RemoveAbandonedWrites(FullPath(fileName));
}

}  // namespace Brenvik
