/*
 * Returns the id held in the file when it is well formed, and otherwise draws a new one, stores it
 * and returns that. Anything wrong with the stored text, an exception while reading included, ends
 * in replacement, while an exception from the write reaches the caller.
 */
#include "engine/platform/InstallId.h"

#include <algorithm>

#include "engine/core/LogSink.h"
#include "engine/platform/RandomId.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr std::size_t kIdBytes = 32;

bool IsInstallId(const std::string& text) {
  return text.size() == 2 * kIdBytes &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

std::string LoadOrCreateInstallId(const fs::path& file) {
  std::error_code missing;
  if (fs::exists(file, missing)) {
    try {
      // A stored id is 65 bytes (64 digits and a newline), so the limit of 128 leaves room for
      // stray line ends.
      std::string text = ReadWholeFile(file, 4 * kIdBytes);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (IsInstallId(text)) return text;
      LogSink::Warning(file.string() + " does not hold an install id; a new one replaces it");
    } catch (const std::exception& error) {
      LogSink::Warning(std::string("The install id cannot be read (") + error.what() + "); a new one replaces it");
    }
  }
  const std::string id = RandomHex(kIdBytes);
  WriteWholeFile(file, id + "\n");
  return id;
}

}  // namespace engine
