#include "game/app/LevelRecord.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Time.h"

namespace Brenvik {

void LevelRecord::Describe(engine::TypeBuilder<LevelRecord>& type) {
  type.RequiredField("_levelGenerator", &LevelRecord::_levelGenerator)
      .RequiredField("_onLevelEnd", &LevelRecord::_onLevelEnd)
      .RequiredField("_onEnemyKilled", &LevelRecord::_onEnemyKilled);
}

void LevelRecord::OnEnable() {
  if (_levelGenerator != nullptr) _levelGenerator->onLevelBuilt.Add(this, &LevelRecord::OnLevelBuilt);
  if (_onLevelEnd != nullptr) _onLevelEnd->Subscribe(this, &LevelRecord::OnLevelEnd);
  if (_onEnemyKilled != nullptr) _onEnemyKilled->Subscribe(this, &LevelRecord::OnEnemyKilled);
}

void LevelRecord::OnDisable() {
  if (_levelGenerator != nullptr) _levelGenerator->onLevelBuilt.Remove(this, &LevelRecord::OnLevelBuilt);
  if (_onLevelEnd != nullptr) _onLevelEnd->Unsubscribe(this, &LevelRecord::OnLevelEnd);
  if (_onEnemyKilled != nullptr) _onEnemyKilled->Unsubscribe(this, &LevelRecord::OnEnemyKilled);
}

engine::Json LevelRecord::ToJson() const {
  engine::Json entries = engine::Json::array();
  for (const Run& run : runs_) {
    const double end = run.running ? engine::Time::GameTime() : run.end;
    entries.push_back({{"level", run.level},
                       {"tableIndex", run.tableIndex},
                       {"platforms", run.platforms},
                       {"platformsCleared", run.platformsCleared},
                       {"result", run.result},
                       {"seconds", end - run.start},
                       {"kills", run.kills}});
  }
  return entries;
}

void LevelRecord::OnLevelBuilt() {
  if (Run* previous = Running()) Finish(*previous, "unfinished");
  const LevelGenerator::BuiltLevel& built = _levelGenerator->Built();
  runs_.push_back(Run{.level = built.level,
                      .tableIndex = built.tableIndex,
                      .platforms = static_cast<int>(built.platforms.size()),
                      .start = engine::Time::GameTime()});
  for (const engine::Ref<Platform>& platform : built.platforms) {
    if (platform) platform->onCleared.Add(this, &LevelRecord::OnPlatformCleared);
  }
}

void LevelRecord::OnPlatformCleared() {
  if (Run* run = Running()) ++run->platformsCleared;
}

void LevelRecord::OnLevelEnd(bool won) {
  if (Run* run = Running()) Finish(*run, won ? "won" : "failed");
}

void LevelRecord::OnEnemyKilled() {
  if (Run* run = Running()) ++run->kills;
}

LevelRecord::Run* LevelRecord::Running() { return !runs_.empty() && runs_.back().running ? &runs_.back() : nullptr; }

void LevelRecord::Finish(Run& run, const char* result) {
  run.result = result;
  run.end = engine::Time::GameTime();
  run.running = false;
}

IRONCOURSE_TYPE(LevelRecord, engine::SharedAsset);

}  // namespace Brenvik
