#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

int RunPreview(const std::string& arguments) {
  const int status = std::system((std::string(IRONCOURSE_SOUND_PREVIEW) + " " + arguments + " > /dev/null 2>&1").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SoundPreview, RendersAClipOfTheDataToAWavFile) {
  const fs::path out = fs::temp_directory_path() / ("ironcourse-preview-" + std::to_string(::getpid()));
  const std::string assets = testing_support::TestWorld::FixturePath("audio-out");
  EXPECT_EQ(RunPreview("--assets " + assets + " --out " + out.string() + " Tone"), 0);
  const engine::SampleBuffer tone = engine::ReadWavFile(out / "Tone.wav");
  EXPECT_EQ(tone.Frames(), 44100u) << "the one-second tone";
  EXPECT_EQ(RunPreview("--assets " + assets + " --out " + out.string() + " Nothing"), 1);
  EXPECT_EQ(RunPreview("--bogus"), 2);
  fs::remove_all(out);
}

}  // namespace
