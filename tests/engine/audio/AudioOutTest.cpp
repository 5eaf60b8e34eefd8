/*
 * Runs the built game as a separate headless process and checks the WAV file and JSON report it
 * leaves behind. RunHeadless has to come first in a test, since Report and Bytes only read files
 * that process wrote into folder_. The folder belongs to the fixture, so it and its files go when
 * the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/audio/WavFile.h"
#include "engine/core/Json.h"
#include "support/TestWorld.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

using testing_support::AudibleEnd;
using testing_support::Peak;
using testing_support::ZeroCrossingsPerSecond;

class AudioOutTest : public ::testing::Test {
 protected:
  // Runs the game headless for 3 seconds and returns what it wrote (its report in report.json).
  engine::SampleBuffer RunHeadless(const std::string& assets, const std::string& file = "mix.wav") {
    const std::string command = std::string(IRONCOURSE_EXECUTABLE) + " --headless --seconds 3 --assets " + assets +
                                " --data-dir " + (folder_ / "data").string() + " --audio-out " +
                                (folder_ / file).string() + " --report " + (folder_ / "report.json").string() + " > " +
                                (folder_ / "log.txt").string() + " 2>&1";
    // ASSERT_EQ cannot be used in a function that returns a value, so a failed run is recorded
    // here with its command and the test goes on to read the file.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return engine::ReadWavFile(folder_ / file);
  }

  engine::Json Report() const {
    std::ifstream in(folder_ / "report.json");
    return engine::Json::parse(in, nullptr, false);
  }

  std::string Bytes(const std::string& file) const {
    std::ifstream in(folder_ / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing_support::TestFolder folder_;
};

TEST_F(AudioOutTest, WritesTheSoundOfAHeadlessRunAtTheFrameClock) {
  const engine::SampleBuffer mix = RunHeadless(testing_support::TestWorld::FixturePath("audio-out"));
  EXPECT_EQ(mix.sampleRate, 44100);
  ASSERT_EQ(mix.channels, 2);
  ASSERT_EQ(mix.Frames(), 3u * 44100u);
  std::vector<float> left;
  // Samples are interleaved, so the even indices are the left channel; this relies on the two
  // channels asserted above.
  for (std::size_t i = 0; i < mix.samples.size(); i += 2) left.push_back(mix.samples[i]);
  EXPECT_NEAR(static_cast<double>(AudibleEnd(left)), 44100.0, 2.0);
  EXPECT_NEAR(Peak(left), 0.5f, 1e-3f);
  EXPECT_NEAR(ZeroCrossingsPerSecond(std::span(left).first(44100), 44100), 880.0, 3.0);
  const engine::Json audio = Report()["audio"];
  EXPECT_EQ(audio["mixedFrames"], 3 * 44100);
  EXPECT_EQ(audio["limiterFrames"], 0) << "one tone at half level never needs the limiter";
  EXPECT_NEAR(audio["peak"].get<double>(), 0.5, 1e-3);
}

TEST_F(AudioOutTest, TheShippedGameWritesItsFirstSeconds) {
  const engine::SampleBuffer mix = RunHeadless(IRONCOURSE_SHIPPED_ASSETS);
  EXPECT_EQ(mix.Frames(), 3u * 44100u);
  EXPECT_LE(Peak(mix.samples), 0.8915f);
  // One percent of the run: at most 1322 of 132300 frames may be limited.
  EXPECT_LT(Report()["audio"]["limiterFrames"].get<int>(), 3 * 44100 / 100)
      << "the music alone stays below the ceiling";
}

// The clips are made on the prefetch thread or when first played, whichever comes first: the
// file must not depend on which did.
TEST_F(AudioOutTest, TwoRunsWriteTheSameBytes) {
  RunHeadless(IRONCOURSE_SHIPPED_ASSETS, "first.wav");
  RunHeadless(IRONCOURSE_SHIPPED_ASSETS, "second.wav");
  const std::string first = Bytes("first.wav");
  // Four bytes for each of the 132300 frames, 529200 in all, plus a header. It also keeps two
  // empty files from passing as equal.
  EXPECT_GT(first.size(), 3u * 44100u * 4u);
  // Compared inside EXPECT_TRUE so that a failure does not print half a megabyte of binary data.
  EXPECT_TRUE(first == Bytes("second.wav"));
}

}  // namespace
