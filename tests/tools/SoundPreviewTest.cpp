/*
 * Runs the sound preview tool as a separate process and checks what a caller sees: its exit
 * status, its printed usage and the files it writes. Both tests work in temporary paths that carry
 * the process id, so test processes running side by side do not collide.
 */
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// The exit status (-1 when the tool did not exit, say it aborted); its standard output goes to `out`.
int RunPreview(const std::string& arguments, const std::string& out = "/dev/null") {
  const int status =
      std::system((std::string(IRONCOURSE_SOUND_PREVIEW) + " " + arguments + " > " + out + " 2>/dev/null").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SoundPreview, RendersAClipOfTheDataToAWavFile) {
  const fs::path out = fs::temp_directory_path() / ("ironcourse-preview-" + std::to_string(::getpid()));
  const std::string assets = testing_support::TestWorld::FixturePath("audio-out");
  EXPECT_EQ(RunPreview("--assets " + assets + " --out " + out.string() + " Tone"), 0);
  const engine::SampleBuffer tone = engine::ReadWavFile(out / "Tone.wav");
  EXPECT_EQ(tone.Frames(), 44100u) << "the one-second tone";
  // An unknown clip is reported as 1, after the data has loaded; an unknown option as 2, before
  // anything is loaded.
  EXPECT_EQ(RunPreview("--assets " + assets + " --out " + out.string() + " Nothing"), 1);
  EXPECT_EQ(RunPreview("--bogus"), 2);
  fs::remove_all(out);
}

TEST(SoundPreview, HelpPrintsTheUsageAndAnOutThatIsAFileIsAnError) {
  const fs::path folder = fs::temp_directory_path() / ("ironcourse-preview-args-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path help = folder / "help.txt";
  EXPECT_EQ(RunPreview("--help", help.string()), 0);
  std::ifstream printed(help);
  std::string firstLine;
  std::getline(printed, firstLine);
  EXPECT_EQ(firstLine.rfind("Usage: ironcourse_sound_preview", 0), 0u) << firstLine;

  const fs::path file = folder / "not-a-folder.wav";
  std::ofstream(file) << "kept";
  const std::string assets = testing_support::TestWorld::FixturePath("audio-out");
  // The tool checks the output path before it loads data or makes folders, hence 2 and not the 1
  // of a failed folder creation.
  EXPECT_EQ(RunPreview("--assets " + assets + " --out " + file.string() + " Tone"), 2) << "an error, not an abort";
  // Four bytes is the length of "kept".
  EXPECT_EQ(fs::file_size(file), 4u) << "the file is left alone";
  fs::remove_all(folder);
}

}  // namespace
