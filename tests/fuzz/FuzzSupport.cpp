#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/LogSink.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

namespace fuzzing {
namespace {

// The folder, made on first use; the game's log stays off the console, where millions of runs
// would drown the fuzzer's own report.
struct Scratch {
  Scratch() {
    engine::LogSink::SetConsoleEnabled(false);
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    folder = base / ("ironcourse-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(folder);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  fs::path folder;
};

}  // namespace

const fs::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.folder;
}

void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz target broken: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace fuzzing
