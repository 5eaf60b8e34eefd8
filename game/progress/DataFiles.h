#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace Brenvik::DataFiles {

// Files of the app data directory, by name. A write replaces the file as a whole
// (engine::WriteWholeFile): the new text goes to a temporary file of its own beside it, is flushed
// to the disk and then renamed over the old one, so a crash, a power loss or a second game writing
// the same file leaves the old file or a new one, never a truncated one.
std::filesystem::path FullPath(std::string_view fileName);
// Throws std::runtime_error when the file cannot be read, is a directory or holds more than
// `maxBytes` (nothing beyond the limit is read).
std::string Read(std::string_view fileName, std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
// Throws std::runtime_error when the file cannot be written; the old file is then left as it was.
void Write(std::string_view fileName, std::string_view content);
bool Exists(std::string_view fileName);
// Returns false when there was no such file.
bool Delete(std::string_view fileName);
// Removes what crashed writes of the file left behind (engine::RemoveAbandonedWrites); how many.
int RemoveAbandonedWrites(std::string_view fileName);

}  // namespace Brenvik::DataFiles
