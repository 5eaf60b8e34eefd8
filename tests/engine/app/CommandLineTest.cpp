#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/CommandLine.h"

namespace {

using engine::CommandLine;

std::variant<CommandLine, std::string> Parse(std::vector<const char*> arguments) {
  return engine::ParseCommandLine(arguments);
}

TEST(CommandLine, ReadsEveryFlag) {
  const auto parsed = Parse({"--headless", "--frames", "120", "--seconds=2.5", "--seed", "9", "--level", "3",
                             "--scene", "1", "--screenshot", "out.png", "--data-dir", "/tmp/d", "--report", "r.json",
                             "--audio-out", "mix.wav", "--assets", "data", "--autoplay", "--validate"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
  const CommandLine& line = std::get<CommandLine>(parsed);
  EXPECT_TRUE(line.headless && line.autoplay && line.validate);
  EXPECT_EQ(line.frames, 120);
  EXPECT_DOUBLE_EQ(*line.seconds, 2.5);
  EXPECT_EQ(line.seed, 9u);
  EXPECT_EQ(line.level, 3);
  EXPECT_EQ(line.scene, 1);
  EXPECT_EQ(line.screenshot->string(), "out.png");
  EXPECT_EQ(line.dataDir->string(), "/tmp/d");
  EXPECT_EQ(line.report->string(), "r.json");
  EXPECT_EQ(line.audioOut->string(), "mix.wav");
  EXPECT_EQ(line.assets->string(), "data");
}

TEST(CommandLine, RefusesWhatItCannotRead) {
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--fly"}, "unknown flag: --fly"},
      {{"headless"}, "unknown flag: headless"},
      {{"--frames"}, "the flag --frames needs a value"},
      {{"--frames", "ten"}, "the flag --frames does not take \"ten\""},
      {{"--frames", "-1"}, "the flag --frames does not take \"-1\""},
      {{"--seconds", "nan"}, "the flag --seconds does not take \"nan\""},
      {{"--headless=yes"}, "the flag --headless takes no value"},
  };
  for (const auto& [arguments, problem] : cases) {
    const auto parsed = Parse(arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments.front();
    EXPECT_EQ(std::get<std::string>(parsed), problem);
  }
}

}  // namespace
