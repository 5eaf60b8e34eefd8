#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The fuzz targets (docs/reliability.md): each takes one input of any bytes and must neither crash,
// hang, leak nor trip a sanitizer, whatever the bytes. The same entries serve libFuzzer
// (FuzzMain.cpp) and the replay of the kept regression inputs (ReplayInputs.cpp).
namespace fuzzing {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

// A data folder: the input is split into files at lines "=== <relative path>" (DataFolderFuzz.cpp).
int DataFolder(const std::uint8_t* data, std::size_t size);
// The bytes of a save file, loaded by the storage system at the start of the game.
int SaveFile(const std::uint8_t* data, std::size_t size);
// The text of an --input recording.
int InputRecording(const std::uint8_t* data, std::size_t size);
// A reply of a service: the first byte picks the reader (even: the sign-in, odd: the geolocation).
int ServiceReplies(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;
  Entry entry;
};

inline constexpr std::array<Target, 4> kTargets{{
    {"data_folder", DataFolder},
    {"save_file", SaveFile},
    {"input_recording", InputRecording},
    {"service_replies", ServiceReplies},
}};

// A folder of this process's own for the files a target writes (in /dev/shm when there is one);
// removed when the process ends normally.
const std::filesystem::path& ScratchFolder();

// Stops the run at once with a message naming what does not hold: a fault the sanitizers cannot
// see (a save that does not read back as itself) still counts as a crash.
[[noreturn]] void Broken(std::string_view what);

}  // namespace fuzzing
