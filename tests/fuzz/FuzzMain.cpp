#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

// One libFuzzer executable per target: the build names the target's entry in IRONCOURSE_FUZZ_ENTRY.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzzing::IRONCOURSE_FUZZ_ENTRY(data, size);
}
