/*
 * Round-trips sound through engine::WavWriter and engine::ReadWavFile, reads hand-built files in
 * other sample formats, and checks the messages for files that are refused. The fixture's WriteRaw
 * assembles the headers byte by byte, so the reader is also tested against files that the engine's
 * writer did not make. Files go into the fixture's folder_, and whatever wrote one must be
 * destroyed before it is read back. The last test reaches the reader through world loading, with
 * the path taken from a JSON entry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "support/TestWorld.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestData;
using testing_support::TestWorld;

class WavFileTest : public ::testing::Test {
 protected:
  // A file of a RIFF header, a format chunk and a data chunk of `data`.
  fs::path WriteRaw(const std::string& name, std::uint16_t format, int channels, int rate, int bits,
                    const std::vector<unsigned char>& data, bool extensible = false) {
    std::vector<unsigned char> bytes;
    // Appends the low count bytes of value, lowest first, as RIFF stores numbers: put(22050, 4)
    // gives 22 56 00 00 in hex.
    const auto put = [&](std::uint32_t value, int count) {
      for (int i = 0; i < count; ++i) bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
    };
    const auto tag = [&](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    const std::uint32_t formatSize = extensible ? 40 : 16;
    tag("RIFF");
    // The RIFF size excludes the first 8 bytes and counts the WAVE tag, both chunk headers and
    // both bodies. One byte of plain PCM gives 4 + 8 + 16 + 8 + 1 = 37, in a file of 45 bytes.
    put(4 + 8 + formatSize + 8 + static_cast<std::uint32_t>(data.size()), 4);
    tag("WAVE");
    tag("fmt ");
    put(formatSize, 4);
    put(extensible ? 0xFFFE : format, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    // The extension takes the format chunk from 16 to 40 bytes: 2 for its own length, then 22 for
    // valid bits, channel mask and sub-format. The sub-format starts with the real format code,
    // because the usual field holds 0xFFFE.
    if (extensible) {
      put(22, 2);
      put(static_cast<std::uint32_t>(bits), 2);
      put(0, 4);
      put(format, 2);
      bytes.insert(bytes.end(), 14, 0);
    }
    tag("data");
    put(static_cast<std::uint32_t>(data.size()), 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    const fs::path path = folder_ / name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  testing_support::TestFolder folder_;
};

TEST_F(WavFileTest, WrittenFilesReadBackAtSixteenBits) {
  const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f, 2.0f, -3.0f};
  {
    // The writer lives in its own block so that it is finished with the file before ReadWavFile
    // opens it.
    engine::WavWriter writer(folder_ / "mix.wav", 44100, 2);
    ASSERT_TRUE(writer.IsOpen());
    writer.Write(std::span(samples).first(4));
    writer.Write(std::span(samples).subspan(4));
    // Frames are counted, not samples: two writes of 4 stereo samples make 4 frames.
    EXPECT_EQ(writer.FramesWritten(), 4u);
  }
  const engine::SampleBuffer read = engine::ReadWavFile(folder_ / "mix.wav");
  EXPECT_EQ(read.sampleRate, 44100);
  EXPECT_EQ(read.channels, 2);
  ASSERT_EQ(read.samples.size(), samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Samples beyond full scale come back clamped, 2.0 as 1.0 and -3.0 as -1.0. The tolerance is
    // just over one 16-bit step of 1/32768.
    EXPECT_NEAR(read.samples[i], std::clamp(samples[i], -1.0f, 1.0f), 1.0f / 32000.0f) << i;
  }
}

TEST_F(WavFileTest, ReadsEightAndTwentyFourBitPcmAndFloat) {
  float half = 0.5f;
  unsigned char floatBytes[4];
  std::memcpy(floatBytes, &half, 4);
  // Expected values follow from the encodings: 8-bit PCM is unsigned around 128, so 0xC0 is (192 -
  // 128) / 128 = 0.5, while 24-bit 0xC00000 is negative, -4194304 / 8388608 = -0.5. The float case
  // also covers the extensible header.
  const struct {
    const char* name;
    std::uint16_t format;
    int bits;
    std::vector<unsigned char> data;
    bool extensible;
    float expected;
  } cases[] = {
      {"pcm8", 1, 8, {0xC0}, false, 0.5f},
      {"pcm24", 1, 24, {0x00, 0x00, 0xC0}, false, -0.5f},
      {"pcm32", 1, 32, {0x00, 0x00, 0x00, 0x40}, false, 0.5f},
      {"float", 3, 32, {floatBytes[0], floatBytes[1], floatBytes[2], floatBytes[3]}, true, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::SampleBuffer read =
        engine::ReadWavFile(WriteRaw(std::string(c.name) + ".wav", c.format, 1, 22050, c.bits, c.data, c.extensible));
    EXPECT_EQ(read.sampleRate, 22050);
    ASSERT_EQ(read.samples.size(), 1u);
    EXPECT_NEAR(read.samples[0], c.expected, 1e-6f);
  }
}

TEST_F(WavFileTest, RefusesWhatItCannotPlay) {
  std::ofstream(folder_ / "text.wav") << "not a sound";
  // The text file has 11 bytes, less than the 12 of a RIFF/WAVE header. The last two files are
  // well marked as RIFF/WAVE and fail on their channel count and sample format.
  const struct {
    fs::path path;
    const char* problem;
  } cases[] = {
      {folder_ / "missing.wav", "cannot be opened"},
      {folder_ / "text.wav", "not a RIFF/WAVE file"},
      {WriteRaw("six.wav", 1, 6, 44100, 16, {0, 0}), "6 channels"},
      {WriteRaw("adpcm.wav", 2, 1, 44100, 4, {0, 0}), "is not 8/16/24/32-bit PCM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.string());
    try {
      engine::ReadWavFile(c.path);
      ADD_FAILURE() << "read without complaint";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
    }
  }
}

TEST_F(WavFileTest, ClipsLoadTheirFileAndReportOneThatIsMissing) {
  // 22050 samples in two channels are 11025 frames, which last 0.5 seconds at 22050 Hz.
  const std::vector<float> halfSecondStereo(22050, 0.25f);
  engine::WavWriter(folder_ / "tone.wav", 22050, 2).Write(halfSecondStereo);
  {
    TestWorld world;
    world.Load(TestData().Shared("shared/clips.json", R"([{"name": "Tone", "type": "AudioClip", "file": ")" +
                                                          (folder_ / "tone.wav").string() + R"("}])"));
    const auto* clip = world.Assets().Find<engine::AudioClip>("Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
  }
  TestWorld broken;
  const auto errors = broken.TryLoad(
      TestData().Shared("shared/clips.json", R"([{"name": "Gone", "type": "AudioClip", "file": "sounds/gone.wav"}])"));
  // Stops here unless there is exactly one error, since the next check indexes the list.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(std::string(errors[0].what()).find("\"sounds/gone.wav\" cannot be played"), std::string::npos)
      << errors[0].what();
}

}  // namespace
