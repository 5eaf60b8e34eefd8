// Renders the game's sound clips to WAV files, so a sound designer can listen to a synthesis recipe
// without playing the game:
//
//   ironcourse_sound_preview [--assets DIR] [--out DIR] [ClipName ...]
//
// With no clip names it renders every clip of the data. Exits 1 on broken data or an unknown clip.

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

bool ParseArguments(int argc, char** argv, Request& request) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if ((argument == "--assets" || argument == "--out") && i + 1 < argc) {
      (argument == "--assets" ? request.assets : request.out) = argv[++i];
    } else if (argument.starts_with("--")) {
      return false;
    } else {
      request.clips.push_back(argument);
    }
  }
  return true;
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
  if (!ParseArguments(argc, argv, request)) {
    std::fputs("Usage: ironcourse_sound_preview [--assets DIR] [--out DIR] [ClipName ...]\n", stderr);
    return 2;
  }
  engine::World world;
  const auto errors = world.Assets().Load(request.assets);
  for (const engine::DataError& error : errors) engine::LogSink::Error(error.what());
  if (!errors.empty()) return 1;

  std::vector<const engine::AudioClip*> clips;
  if (request.clips.empty()) {
    for (const engine::SharedAsset* asset : world.Assets().Assets()) {
      if (const auto* clip = dynamic_cast<const engine::AudioClip*>(asset)) clips.push_back(clip);
    }
  }
  for (const std::string& name : request.clips) {
    const auto* clip = world.Assets().Find<engine::AudioClip>(name);
    if (clip == nullptr) {
      engine::LogSink::Error("There is no audio clip \"" + name + "\"");
      return 1;
    }
    clips.push_back(clip);
  }
  fs::create_directories(request.out);
  for (const engine::AudioClip* clip : clips) {
    if (!Render(*clip, request.out)) return 1;
  }
  return 0;
}
