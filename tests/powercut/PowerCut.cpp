#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/core/LogSink.h"
#include "engine/platform/WholeFile.h"
#include "fuzz/SaveWorld.h"
#include "game/core/Variables.h"

namespace fs = std::filesystem;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using Brenvik::Systems::Core::ReactiveVariables::StringVariable;
using Clock = std::chrono::steady_clock;

// Power-cut trials of the save: a child process runs the game's save of new progress and is
// killed (SIGKILL) at a random moment of it; then the save file must be the old save or the new
// one, whole, and load at the next start. docs/reliability.md tells what a kill does and does not
// stand for.
//   ironcourse_power_cut [--trials N] [--seed S] [--folder DIR]
// Prints the outcome of the trials; exits 1 when a save file was corrupt or unloadable.
namespace {

struct Options {
  int trials = 1000;
  unsigned seed = 1;
  fs::path folder = fs::temp_directory_path() / ("ironcourse-power-cut-" + std::to_string(::getpid()));
};

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--trials") {
      options.trials = std::atoi(argv[i + 1]);
    } else if (flag == "--seed") {
      options.seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (flag == "--folder") {
      options.folder = argv[i + 1];
    } else {
      return false;
    }
  }
  return argc % 2 == 1 && options.trials > 0;
}

// The progress of trial `level`: a long player name makes the save big enough for a kill to land
// inside the writing as well as inside the flushes.
void SetProgress(fuzzing::SaveWorld& save, int level) {
  save.World().Assets().Find<IntVariable>("CurrentLevel")->SetValue(level);
  save.World()
      .Assets()
      .Find<StringVariable>("PlayerName")
      ->SetValue(std::string(64 * 1024, static_cast<char>('a' + level % 26)));
}

// A child that saves `level` and ends; it writes a byte to `ready` just before the save starts.
// The parent kills it `delay` after that byte (never, for a negative delay). True when the child
// was killed before it ended.
bool SaveInChild(fuzzing::SaveWorld& save, int level, std::chrono::microseconds delay) {
  int ready[2];
  if (::pipe(ready) != 0) std::exit(3);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ready[0]);
    SetProgress(save, level);
    const char byte = 1;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
    save.Storage().Save();
    ::_exit(0);
  }
  ::close(ready[1]);
  char byte = 0;
  if (::read(ready[0], &byte, 1) != 1) std::exit(3);
  ::close(ready[0]);
  if (delay.count() >= 0) {
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// How long a whole save takes here: the median of a few saves.
std::chrono::microseconds SaveDuration(fuzzing::SaveWorld& save) {
  std::vector<Clock::duration> durations;
  for (int i = 0; i < 15; ++i) {
    const Clock::time_point start = Clock::now();
    SaveInChild(save, i, std::chrono::microseconds(-1));
    durations.push_back(Clock::now() - start);
  }
  std::nth_element(durations.begin(), durations.begin() + 7, durations.end());
  return std::chrono::duration_cast<std::chrono::microseconds>(durations[7]);
}

// Temporary files a killed save left beside the save file.
int Leftovers(const fs::path& folder) {
  int count = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    count += entry.path().filename().string().starts_with("data.pv.writing-");
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: %s [--trials N] [--seed S] [--folder DIR]\n", argv[0]);
    return 2;
  }
  engine::LogSink::SetConsoleEnabled(false);
  std::error_code ignored;
  fs::remove_all(options.folder, ignored);
  int oldFiles = 0, newFiles = 0, corrupt = 0, unloadable = 0, killedInside = 0, leftovers = 0;
  {
    fuzzing::SaveWorld save(options.folder);
    const std::chrono::microseconds window = SaveDuration(save);
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<long> delay(0, window.count());
    int level = 0;
    SetProgress(save, level);
    const std::string first = save.SavedText();
    for (int trial = 0; trial < options.trials; ++trial) {
      killedInside += SaveInChild(save, level + 1, std::chrono::microseconds(delay(random)));
      leftovers += Leftovers(options.folder);
      std::string text;
      try {
        text = engine::ReadWholeFile(save.SaveFile());
      } catch (const std::exception& error) {
        std::fprintf(stderr, "trial %d: no save file to read: %s\n", trial, error.what());
        ++unloadable;
        save.Place(first);
        level = 0;
        continue;
      }
      // The next start: the storage system loads the file as the game's does, and clears away
      // what the killed save left unfinished.
      save.Storage().Load();
      if (Leftovers(options.folder) != 0) {
        std::fprintf(stderr, "trial %d: the next start left an unfinished save beside the file\n", trial);
        ++corrupt;
      }
      const int loaded = save.World().Assets().Find<IntVariable>("CurrentLevel")->Value();
      const bool keptAside = fs::exists(options.folder / "data.pv.unreadable");
      if (keptAside || (loaded != level && loaded != level + 1) || save.SavedText() != text) {
        std::fprintf(stderr, "trial %d: the save file is neither the old one nor the new one (level %d)\n", trial,
                     loaded);
        ++corrupt;
        save.Place(first);
        level = 0;
        continue;
      }
      (loaded == level ? oldFiles : newFiles)++;
      level = loaded;
    }
    std::printf(
        "power cut: %d trials (kill within %lld us of the save's start, %d inside the save), %d old files, %d new, "
        "%d corrupt, %d unloadable; %d unfinished temporary files, all removed by the next start\n",
        options.trials, static_cast<long long>(window.count()), killedInside, oldFiles, newFiles, corrupt, unloadable,
        leftovers);
  }
  fs::remove_all(options.folder, ignored);
  return corrupt + unloadable == 0 ? 0 : 1;
}
