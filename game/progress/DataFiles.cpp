#include "game/progress/DataFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/platform/AppDataDirectory.h"

namespace fs = std::filesystem;

namespace Brenvik {
namespace {

std::runtime_error FileError(const std::string& what, const fs::path& path) {
  return std::runtime_error(what + " " + path.string() + ": " + std::strerror(errno));
}

// Writes all of `content` and flushes it to the disk before closing.
void WriteDurably(const fs::path& path, std::string_view content) {
  const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (file < 0) throw FileError("cannot create", path);
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t chunk = ::write(file, content.data() + written, content.size() - written);
    if (chunk < 0 && errno == EINTR) continue;
    if (chunk < 0) {
      const auto error = FileError("cannot write", path);
      ::close(file);
      throw error;
    }
    written += static_cast<std::size_t>(chunk);
  }
  if (::fsync(file) != 0 || ::close(file) != 0) throw FileError("cannot flush", path);
}

}  // namespace

fs::path DataFiles::FullPath(std::string_view fileName) {
  return engine::AppDataDirectory::Path() / fs::path(fileName);
}

std::string DataFiles::Read(std::string_view fileName) {
  const fs::path path = FullPath(fileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("cannot open", path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void DataFiles::Write(std::string_view fileName, std::string_view content) {
  const fs::path path = FullPath(fileName);
  fs::path temporary = path;
  temporary += ".writing";
  try {
    WriteDurably(temporary, content);
    fs::rename(temporary, path);
  } catch (...) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  // The rename itself is durable only once the directory is flushed too.
  if (const int directory = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

bool DataFiles::Exists(std::string_view fileName) { return fs::is_regular_file(FullPath(fileName)); }

bool DataFiles::Delete(std::string_view fileName) { return fs::remove(FullPath(fileName)); }

}  // namespace Brenvik
