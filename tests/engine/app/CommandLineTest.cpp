/*
 * Checks how command-line arguments become either a CommandLine or one line of text saying what is
 * wrong. Parse relies on the game flags ParseCommandLine knows without being told, --level and
 * --autoplay among them, while ParseWithGameFlags passes the four flags declared here in their
 * place. A game flag's argument is checked during parsing but kept in gameFlags as text under the
 * flag's name; the flag object later turns it back into a typed value. The last test reads the
 * help text built from the same kind of flag list.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/GameFlag.h"

namespace {

using engine::CommandLine;

// The answer holds a CommandLine on success and the problem text on failure, so ask which one is
// there before std::get, which throws on the wrong one. The arguments begin at the first flag,
// with no program name in front.
std::variant<CommandLine, std::string> Parse(std::vector<const char*> arguments) {
  return engine::ParseCommandLine(arguments);
}

// Flags of every kind a game adds, for the parser's side of game flags.
const engine::GameSwitch kFast("--fast", "skip the intro");
// The trailing 1 is the smallest value taken: "--levels 0" is refused below, "--levels 2" is read.
const engine::GameValueFlag<int> kLevels("--levels", "K", "end the run after K levels", 1);
// The two bounds refuse 1.5 and -0.1, while 0.75 passes.
const engine::GameValueFlag<double> kSkill("--bot-skill", "X", "how well the built-in player plays (0 to 1)", 0.0, 1.0);
const engine::GameValueFlag<std::filesystem::path> kRecord("--record", "FILE", "write the run's input to FILE");
// The list holds pointers, so the flag objects have to outlive every use of it; here both last as
// long as the program.
const std::vector<const engine::GameFlag*> kGameFlags{&kFast, &kLevels, &kSkill, &kRecord};

std::variant<CommandLine, std::string> ParseWithGameFlags(std::vector<const char*> arguments) {
  return engine::ParseCommandLine(arguments, kGameFlags);
}

TEST(CommandLine, ReadsEveryFlag) {
  // Mixes the two spellings of a value, "--frames 120" and "--seconds=2.5", which must be read
  // alike.
  const auto parsed = Parse(
      {"--headless",  "--frames", "120",          "--seconds=2.5", "--seed",     "9",         "--level",  "3",
       "--scene",     "1",        "--screenshot", "out.png",       "--data-dir", "/tmp/d",    "--report", "r.json",
       "--audio-out", "mix.wav",  "--assets",     "data",          "--autoplay", "--validate"});
  // The streamed std::get is evaluated just when the assertion fails, which is when the variant
  // does hold the text. Evaluated on success it would throw.
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
  const CommandLine& line = std::get<CommandLine>(parsed);
  EXPECT_TRUE(line.headless && line.validate);
  EXPECT_TRUE(line.gameFlags.contains("--autoplay"));
  EXPECT_EQ(line.frames, 120);
  EXPECT_DOUBLE_EQ(*line.seconds, 2.5);
  EXPECT_EQ(line.seed, 9u);
  // A game flag's value is still text at this point, unlike frames or seed, which the parser has
  // already turned into numbers.
  EXPECT_EQ(line.gameFlags.at("--level"), "3");
  EXPECT_EQ(line.scene, 1);
  EXPECT_EQ(line.screenshot->string(), "out.png");
  EXPECT_EQ(line.dataDir->string(), "/tmp/d");
  EXPECT_EQ(line.report->string(), "r.json");
  EXPECT_EQ(line.audioOut->string(), "mix.wav");
  EXPECT_EQ(line.assets->string(), "data");
}

TEST(CommandLine, RefusesWhatItCannotRead) {
  // The message depends on where the value goes wrong. "--report" followed by "--headless" counts
  // as having no value, but "--frames" followed by "-1" does take "-1" and then refuses it.
  // "--report=" has a value, an empty one, so it gets the "does not take" message. The seed
  // 4294967296 is 2^32, one more than 32 unsigned bits can hold.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--fly"}, "unknown flag: --fly"},
      {{"headless"}, "unknown flag: headless"},
      {{"--frames"}, "the flag --frames needs a value"},
      {{"--frames", "ten"}, "the flag --frames does not take \"ten\""},
      {{"--frames", "-1"}, "the flag --frames does not take \"-1\""},
      {{"--frames", "1.5"}, "the flag --frames does not take \"1.5\""},
      {{"--seconds", "nan"}, "the flag --seconds does not take \"nan\""},
      {{"--seconds", "inf"}, "the flag --seconds does not take \"inf\""},
      {{"--seconds", "-0.5"}, "the flag --seconds does not take \"-0.5\""},
      {{"--seed", "x"}, "the flag --seed does not take \"x\""},
      {{"--seed", "-1"}, "the flag --seed does not take \"-1\""},
      {{"--seed", "4294967296"}, "the flag --seed does not take \"4294967296\""},
      {{"--scene", "+1"}, "the flag --scene does not take \"+1\""},
      {{"--headless=yes"}, "the flag --headless takes no value"},
      {{"--report", "--headless"}, "the flag --report needs a value"},
      {{"--report="}, "the flag --report does not take \"\""},
      // The game's flags, as the executable has them.
      {{"--level", "abc"}, "the flag --level does not take \"abc\""},
      {{"--level", "-5"}, "the flag --level does not take \"-5\""},
      {{"--level", "3x"}, "the flag --level does not take \"3x\""},
      {{"--level", "99999999999"}, "the flag --level does not take \"99999999999\""},
      {{"--level"}, "the flag --level needs a value"},
      {{"--level", "--headless"}, "the flag --level needs a value"},
      {{"--autoplay=1"}, "the flag --autoplay takes no value"},
  };
  for (const auto& [arguments, problem] : cases) {
    const auto parsed = Parse(arguments);
    // Must stop the test, since std::get on the next line would throw if the arguments had parsed
    // after all.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << arguments.front() << " " << arguments.back();
    EXPECT_EQ(std::get<std::string>(parsed), problem);
  }
}

TEST(CommandLine, GameFlagsAreCheckedByTheirFlagAndReadBackTyped) {
  const auto parsed = ParseWithGameFlags({"--fast", "--levels", "2", "--bot-skill=0.75", "--record", "run.input"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(parsed)) << std::get<std::string>(parsed);
  const CommandLine& line = std::get<CommandLine>(parsed);
  EXPECT_TRUE(kFast.Given(line));
  EXPECT_EQ(kLevels.Value(line), 2);
  EXPECT_DOUBLE_EQ(*kSkill.Value(line), 0.75);
  EXPECT_EQ(kRecord.Value(line), std::filesystem::path("run.input"));

  // A flag that was not given reads back as false or as an empty optional, not as an error or a
  // zero.
  const auto none = ParseWithGameFlags({"--headless"});
  ASSERT_TRUE(std::holds_alternative<CommandLine>(none));
  EXPECT_FALSE(kFast.Given(std::get<CommandLine>(none)));
  EXPECT_EQ(kLevels.Value(std::get<CommandLine>(none)), std::nullopt);

  // The refusals come from the flags' own bounds and kinds. "--level 3" is unknown here because
  // the list passed in stands instead of the default game flags, not beside them.
  const std::pair<std::vector<const char*>, const char*> refused[] = {
      {{"--levels", "0"}, "the flag --levels does not take \"0\""},
      {{"--bot-skill", "1.5"}, "the flag --bot-skill does not take \"1.5\""},
      {{"--bot-skill", "-0.1"}, "the flag --bot-skill does not take \"-0.1\""},
      {{"--record"}, "the flag --record needs a value"},
      {{"--fast=no"}, "the flag --fast takes no value"},
      {{"--level", "3"}, "unknown flag: --level"},
  };
  for (const auto& [arguments, problem] : refused) {
    const auto result = ParseWithGameFlags(arguments);
    ASSERT_TRUE(std::holds_alternative<std::string>(result)) << arguments.front();
    EXPECT_EQ(std::get<std::string>(result), problem);
  }
}

// One line per flag, the flag and its value name first: what --help promises.
TEST(CommandLine, UsageListsEveryFlagOnItsOwnLine) {
  const std::string usage = engine::Usage(kGameFlags);
  // The padding is part of the check: descriptions start after 22 characters, so "  --frames N" is
  // followed by ten spaces. Entries ending in a line break also pin where the description stops.
  for (const char* line :
       {"  --headless          no window", "  --frames N          stop after N frames",
        "  --screenshot FILE   write the last frame", "  --help, -h          show this text",
        "  --fast              skip the intro\n", "  --levels K          end the run after K levels\n",
        "  --bot-skill X       how well", "  --record FILE       write the run's input to FILE\n"}) {
    EXPECT_NE(usage.find(line), std::string::npos) << line << "\n" << usage;
  }
  // The leading line break proves that the flag opens its own line, and the space after the name
  // keeps a longer flag with the same beginning from matching.
  const std::string shipped = engine::Usage();
  EXPECT_NE(shipped.find("\n  --level N "), std::string::npos) << shipped;
  EXPECT_NE(shipped.find("\n  --autoplay "), std::string::npos) << shipped;
}

}  // namespace
