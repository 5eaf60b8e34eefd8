#include <algorithm>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/app/World.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace fuzzing {
namespace {

constexpr std::string_view kFileMark = "=== ";
constexpr std::size_t kMaxFiles = 32;
constexpr std::size_t kMaxPathLength = 96;

struct DataFile {
  std::string path;
  std::string_view content;
};

// A path the folder may hold: plain names of letters, digits, '_', '-' and '.', joined by '/',
// none of them "." or "..", so nothing lands outside the folder.
bool IsPlainRelativePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxPathLength) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
             c == '.';
    });
    if (!plain) return false;
    start = end + 1;
  }
  return true;
}

// The files of an input: each "=== path" line starts one, and the bytes up to the next such line
// are its content. Bytes before the first mark, and files with a path the folder may not hold,
// are dropped.
std::vector<DataFile> SplitIntoFiles(std::string_view input) {
  std::vector<DataFile> files;
  bool keeping = false;
  std::size_t contentStart = 0;
  const auto close = [&](std::size_t end) {
    if (keeping) files.back().content = input.substr(contentStart, end - contentStart);
  };
  for (std::size_t line = 0; line < input.size();) {
    const std::size_t next = std::min(input.find('\n', line), input.size());
    if (input.substr(line, kFileMark.size()) == kFileMark) {
      close(line);
      const std::string_view path = input.substr(line + kFileMark.size(), next - line - kFileMark.size());
      keeping = files.size() < kMaxFiles && IsPlainRelativePath(path);
      if (keeping) files.push_back({std::string(path), {}});
      contentStart = std::min(next + 1, input.size());
    }
    line = next + 1;
  }
  close(input.size());
  return files;
}

void WriteFolder(const fs::path& folder, const std::vector<DataFile>& files) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  for (const DataFile& file : files) {
    // A path that is also another file's folder ("a" and "a/b") keeps whichever came first.
    const fs::path path = folder / file.path;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary).write(file.content.data(), static_cast<std::streamsize>(file.content.size()));
  }
}

}  // namespace

int DataFolder(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = ScratchFolder() / "data";
  WriteFolder(folder, SplitIntoFiles(std::string_view(reinterpret_cast<const char*>(data), size)));
  engine::World world;
  world.Assets().Load(folder, {.collectAllErrors = true});
  return 0;
}

}  // namespace fuzzing
