#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

// Files the game reads and writes whole: the save file, the install id, the pending
// notifications.

// Throws std::runtime_error when the file cannot be read, is a directory or holds more than
// `maxBytes` (nothing beyond the limit is read).
std::string ReadWholeFile(const std::filesystem::path& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Replaces a file as a whole: the new bytes go to a temporary file of its own beside it
// ("<name>.writing-XXXXXX"), are flushed to the disk and renamed over the old one, and the folder
// is flushed too. A crash, a power loss or a second game writing the same file leaves the old file
// or a new one, never a truncated one. Like every file mkstemp makes, the result is readable by
// its owner only (mode 0600). Throws std::runtime_error when the file cannot be written; the old
// file is then left as it was, and the temporary file is removed.
void WriteWholeFile(const std::filesystem::path& path, std::string_view content);

// Removes the temporary files of writes of `path` that a crash or a power cut left behind. A writer
// holds a lock on its temporary file until it is renamed, and the system drops the lock with the
// process, so only files no live writer holds are removed. Returns how many; never throws.
int RemoveAbandonedWrites(const std::filesystem::path& path);

}  // namespace engine
