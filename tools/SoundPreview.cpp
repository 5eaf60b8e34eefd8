// Renders the game's sound clips to WAV files, so a sound designer can listen to a synthesis recipe
// without playing the game:
//
//   ironcourse_sound_preview [--assets DIR] [--out DIR] [ClipName ...]
//
// With no clip names it renders every clip of the data. Exits 0 after --help, 2 on a malformed
// command line (an --out that names something other than a folder included), 1 on broken data, an
// unknown clip or a file that cannot be written.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/LogSink.h"

namespace fs = std::filesystem;

namespace {

struct Request {
  fs::path assets = IRONCOURSE_SOURCE_ASSETS;
  fs::path out = ".";
  std::vector<std::string> clips;
};

constexpr const char* kUsage =
    "Usage: ironcourse_sound_preview [--assets DIR] [--out DIR] [ClipName ...]\n"
    "Renders the named audio clips of the data (every clip when none is named) to DIR/<name>.wav.\n"
    "  --assets DIR  the game's data (default: the source tree's assets/)\n"
    "  --out DIR     the folder for the WAV files, created when missing (default: .)\n"
    "  --help        this text\n";

enum class Parse { Run, Help, Malformed };

Parse ParseArguments(int argc, char** argv, Request& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") return Parse::Help;
    if ((argument == "--assets" || argument == "--out") && i + 1 < argc) {
      (argument == "--assets" ? request.assets : request.out) = argv[++i];
    } else if (argument.starts_with("--")) {
      return Parse::Malformed;
    } else {
      request.clips.push_back(argument);
    }
  }
  return Parse::Run;
}

// Something other than a folder where the WAV files should go is the command line's mistake.
bool IsSomethingOtherThanAFolder(const fs::path& out) {
  std::error_code error;
  return fs::exists(out, error) && !fs::is_directory(out, error);
}

// The named clips, or every clip of the data when none is named; false (and logged) on an unknown name.
bool ChooseClips(engine::World& world, const std::vector<std::string>& names,
                 std::vector<const engine::AudioClip*>& clips) {
  if (names.empty()) {
    for (const engine::SharedAsset* asset : world.Assets().Assets()) {
      if (const auto* clip = dynamic_cast<const engine::AudioClip*>(asset)) clips.push_back(clip);
    }
  }
  for (const std::string& name : names) {
    const auto* clip = world.Assets().Find<engine::AudioClip>(name);
    if (clip == nullptr) {
      engine::LogSink::Error("There is no audio clip \"" + name + "\"");
      return false;
    }
    clips.push_back(clip);
  }
  return true;
}

bool MakeFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) engine::LogSink::Error("Cannot make the folder " + folder.string() + ": " + error.message());
  return !error;
}

bool Render(const engine::AudioClip& clip, const fs::path& folder) {
  const fs::path file = folder / (clip.Name() + ".wav");
  engine::WavWriter writer(file, clip.Frequency(), clip.Channels());
  if (!writer.IsOpen()) {
    engine::LogSink::Error("Cannot write " + file.string());
    return false;
  }
  writer.Write(clip.Data()->samples);
  writer.Close();
  engine::LogSink::Info(file.string() + ": " + std::to_string(clip.Length()) + " s");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  switch (ParseArguments(argc, argv, request)) {
    case Parse::Help: std::fputs(kUsage, stdout); return 0;
    case Parse::Malformed: std::fputs(kUsage, stderr); return 2;
    case Parse::Run: break;
  }
  if (IsSomethingOtherThanAFolder(request.out)) {
    std::fprintf(stderr, "--out %s is not a folder\n%s", request.out.string().c_str(), kUsage);
    return 2;
  }
  engine::World world;
  const auto errors = world.Assets().Load(request.assets);
  for (const engine::DataError& error : errors) engine::LogSink::Error(error.what());
  if (!errors.empty()) return 1;

  std::vector<const engine::AudioClip*> clips;
  if (!ChooseClips(world, request.clips, clips) || !MakeFolder(request.out)) return 1;
  for (const engine::AudioClip* clip : clips) {
    if (!Render(*clip, request.out)) return 1;
  }
  return 0;
}
