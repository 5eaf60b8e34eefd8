// The game's hook into the executable: its flags, its set-up and its members of the run report.

#include "engine/app/GameHook.h"
#include "engine/app/RunReport.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputReplay.h"
#include "game/app/GameFlags.h"
#include "game/app/LevelRecord.h"
#include "game/app/RunRecord.h"
#include "game/app/StartLevel.h"

namespace Brenvik {
namespace {

class IronCourseHook final : public engine::GameHook {
 public:
  std::vector<const engine::GameFlag*> Flags() const override { return GameFlagList(); }

  void SetUp(engine::World& world, const engine::CommandLine& line) override {
    if (const std::optional<int> level = kLevelFlag.Value(line)) StartAtLevel(world.Assets(), *level);
    if (kAutoplayFlag.Given(line)) engine::LogSink::Warning("--autoplay has no effect in this build yet");
    // A replay feeds the input module in place of the devices; a recording of a replay copies it.
    if (const auto input = kInputFlag.Value(line)) world.AddModule<engine::InputReplay>(*input);
    if (const auto record = kRecordFlag.Value(line)) world.AddModule<engine::InputRecorder>(*record);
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
