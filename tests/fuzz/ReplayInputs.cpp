#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/WholeFile.h"
#include "fuzz/FuzzTargets.h"

namespace fs = std::filesystem;

// Feeds every file of a folder to a fuzz target's entry, in name order, without libFuzzer, so the
// inputs that once broke a target run in every build:
//   ironcourse_fuzz_replay TARGET FOLDER
// A fault aborts the run (and a sanitizer names it); a missing folder or target exits 2.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s TARGET FOLDER\n", argv[0]);
    return 2;
  }
  const std::string name = argv[1];
  const auto target = std::find_if(fuzzing::kTargets.begin(), fuzzing::kTargets.end(),
                                   [&](const fuzzing::Target& candidate) { return candidate.name == name; });
  if (target == fuzzing::kTargets.end() || !fs::is_directory(argv[2])) {
    std::fprintf(stderr, "%s: no target \"%s\" or no folder %s\n", argv[0], argv[1], argv[2]);
    return 2;
  }
  std::vector<fs::path> inputs;
  for (const auto& entry : fs::directory_iterator(argv[2])) {
    if (entry.is_regular_file()) inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  for (const fs::path& input : inputs) {
    const std::string bytes = engine::ReadWholeFile(input);
    target->entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("%s: %zu inputs of %s passed\n", argv[1], inputs.size(), argv[2]);
  return 0;
}
