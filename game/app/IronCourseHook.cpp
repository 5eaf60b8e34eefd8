// The game's hook into the executable: its flags, its set-up and its members of the run report.

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "game/app/GameFlags.h"
#include "game/app/LevelLimit.h"
#include "game/app/LevelRecord.h"
#include "game/app/RunRecord.h"
#include "game/app/StartLevel.h"
#include "game/autoplay/AutoplayPlayer.h"

namespace Brenvik {
namespace {

class IronCourseHook final : public engine::GameHook {
 public:
  std::vector<const engine::GameFlag*> Flags() const override { return GameFlagList(); }

  void SetUp(engine::World& world, const engine::CommandLine& line) override {
    if (const std::optional<int> level = kLevelFlag.Value(line)) StartAtLevel(world.Assets(), *level);
    // A replay feeds the input module in place of the devices; a recording of a replay copies it.
    const auto input = kInputFlag.Value(line);
    if (input) world.AddModule<engine::InputReplay>(*input);
    if (const auto record = kRecordFlag.Value(line)) world.AddModule<engine::InputRecorder>(*record);
    // The built-in player queues its finger at the end of each frame for the next one, as the
    // devices' events are queued; a replay already holds the player's touches.
    if (kAutoplayFlag.Given(line)) {
      if (input) {
        engine::LogSink::Warning("--autoplay does not play during a replay: the recording holds the touches");
      } else {
        world.AddModule<Autoplay::AutoplayPlayer>(
            world.Assets(), Autoplay::BotSkill::At(kBotSkillFlag.Value(line).value_or(1.0f)), line.seed.value_or(1));
      }
    }
    if (const auto levels = kLevelsFlag.Value(line)) world.AddModule<LevelLimit>(world, *levels);
  }

  void AddToReport(engine::World& world, engine::RunReport& report) override {
    report.Set("channels", RaisedChannels(world.Assets()));
    engine::Json variables = VariableValues(world.Assets());
    report.Hash().AddJson(variables);
    report.Set("variables", std::move(variables));
    engine::Json levels = LevelsPlayed(world.Assets());
    report.Hash().AddJson(levels);
    report.Set("levels", std::move(levels));
  }
};

// Registers the hook; the game library is linked whole, so it is kept.
IronCourseHook gHook;

}  // namespace
}  // namespace Brenvik
