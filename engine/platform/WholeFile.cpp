#include "engine/platform/WholeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::string_view kWritingMark = ".writing-";
// mkostemp's six characters.
constexpr std::size_t kUniqueLength = 6;

std::runtime_error FileError(const std::string& what, const fs::path& path) {
  return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// A new empty file beside `path` whose name no other writer uses: two games sharing a data
// directory each write their own, so neither renames the other's half-written file into place.
int CreateTemporaryBeside(const fs::path& path, fs::path& temporary) {
  std::string name = path.string() + std::string(kWritingMark) + std::string(kUniqueLength, 'X');
  const int file = ::mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) throw FileError("cannot create a temporary file beside", path);
  temporary = name;
  // Held until the file is closed: a file nobody holds was left by a writer that died.
  ::flock(file, LOCK_EX);
  return file;
}

// Writes all of `content` and flushes it to the disk; the file stays open.
void WriteDurably(int file, const fs::path& path, std::string_view content) {
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t chunk = ::write(file, content.data() + written, content.size() - written);
    if (chunk < 0 && errno == EINTR) continue;
    if (chunk < 0) throw FileError("cannot write", path);
    written += static_cast<std::size_t>(chunk);
  }
  if (::fsync(file) != 0) throw FileError("cannot flush", path);
}

}  // namespace

std::string ReadWholeFile(const fs::path& path, std::size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("cannot open", path);
  // A directory opens like a file and reads as nothing.
  if (fs::is_directory(path)) throw std::runtime_error(path.string() + " is a directory, not a file");
  std::string text;
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    if (static_cast<std::size_t>(in.gcount()) > maxBytes - text.size()) {
      throw std::runtime_error(path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw FileError("cannot read", path);
  return text;
}

void WriteWholeFile(const fs::path& path, std::string_view content) {
  fs::path temporary;
  const int file = CreateTemporaryBeside(path, temporary);
  try {
    WriteDurably(file, temporary, content);
    fs::rename(temporary, path);
  } catch (...) {
    ::close(file);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  // Closed (and its lock let go) only once it has its name, so no cleaner can take it in between;
  // its bytes are on the disk already.
  ::close(file);
  // The rename itself is durable only once the directory is flushed too.
  if (const int directory = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

int RemoveAbandonedWrites(const fs::path& path) {
  const std::string prefix = path.filename().string() + std::string(kWritingMark);
  std::error_code error;
  int removed = 0;
  for (fs::directory_iterator entry(path.parent_path(), error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (!name.starts_with(prefix) || name.size() != prefix.size() + kUniqueLength) continue;
    const int file = ::open(entry->path().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (file < 0) continue;
    std::error_code ignored;
    if (::flock(file, LOCK_EX | LOCK_NB) == 0 && fs::remove(entry->path(), ignored)) ++removed;
    ::close(file);
  }
  return removed;
}

}  // namespace engine
