/*
 * Keeps one entry for each level built and turns the entries into JSON on request. A built level
 * closes the entry still open and appends a new one; kills, shots, missiles and cleared platforms
 * are then counted on that entry until the level's end closes it. The handlers reach it through
 * Running(), so events that come while no level is running change nothing.
 */
#include "game/app/LevelRecord.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Time.h"
#include "game/core/ChannelPairing.h"

namespace Brenvik {

void LevelRecord::Describe(engine::TypeBuilder<LevelRecord>& type) {
  type.RequiredField("_levelGenerator", &LevelRecord::_levelGenerator)
      .RequiredField("_onLevelEnd", &LevelRecord::_onLevelEnd)
      .RequiredField("_onEnemyKilled", &LevelRecord::_onEnemyKilled)
      .RequiredField("_onBulletFired", &LevelRecord::_onBulletFired)
      .RequiredField("_onMissileLaunch", &LevelRecord::_onMissileLaunch)
      .RequiredField("_onEnemyDestroyed", &LevelRecord::_onEnemyDestroyed)
      .RequiredField("_playerHealth", &LevelRecord::_playerHealth)
      .RequiredField("_playerCurrentHealth", &LevelRecord::_playerCurrentHealth);
}

void LevelRecord::OnEnable() { Subscribe(true); }

void LevelRecord::OnDisable() { Subscribe(false); }

// Joining and leaving share one method so that both name the same handlers; a new event added here
// is covered both ways.
void LevelRecord::Subscribe(bool join) {
  if (_levelGenerator != nullptr) {
    if (join) {
      _levelGenerator->onLevelBuilt.Add(this, &LevelRecord::OnLevelBuilt);
    } else {
      _levelGenerator->onLevelBuilt.Remove(this, &LevelRecord::OnLevelBuilt);
    }
  }
  using Systems::Core::Events::Pair;
  Pair(join, _onLevelEnd, this, &LevelRecord::OnLevelEnd);
  Pair(join, _onEnemyKilled, this, &LevelRecord::OnEnemyKilled);
  Pair(join, _onBulletFired, this, &LevelRecord::OnBulletFired);
  Pair(join, _onMissileLaunch, this, &LevelRecord::OnMissileLaunch);
  Pair(join, _onEnemyDestroyed, this, &LevelRecord::OnEnemyDestroyed);
}

engine::Json LevelRecord::ToJson() const {
  engine::Json entries = engine::Json::array();
  for (const Run& run : runs_) {
    // An open entry is reported as of now without being closed: started at 10 and read at 25, it
    // shows 15 seconds, and a later call shows more.
    const double end = run.running ? engine::Time::GameTime() : run.end;
    engine::Json killsByKind = engine::Json::object();
    for (const auto& [kind, count] : run.killsByKind) killsByKind[kind] = count;
    entries.push_back({{"level", run.level},
                       {"tableIndex", run.tableIndex},
                       {"platforms", run.platforms},
                       {"platformsCleared", run.platformsCleared},
                       {"result", run.result},
                       {"seconds", end - run.start},
                       {"kills", run.kills},
                       {"healthLeft", run.running ? HealthLeft() : run.healthLeft},
                       {"shots", run.shots},
                       {"missiles", run.missiles},
                       {"killsByKind", std::move(killsByKind)}});
  }
  return entries;
}

// The open entry must be closed before the new one is appended, because Running() looks only at
// the last entry and would never reach the old one again.
void LevelRecord::OnLevelBuilt() {
  // The tank of the level left behind is gone by now, but its health is still the variable's.
  if (Run* previous = Running()) Finish(*previous, "unfinished");
  const LevelGenerator::BuiltLevel& built = _levelGenerator->Built();
  runs_.push_back(Run{.level = built.level,
                      .tableIndex = built.tableIndex,
                      .platforms = static_cast<int>(built.platforms.size()),
                      .start = engine::Time::GameTime()});
  // A platform that is already gone is skipped here but still counts in `platforms`, which is the
  // size of the list.
  for (const engine::Ref<Platform>& platform : built.platforms) {
    if (platform) platform->onCleared.Add(this, &LevelRecord::OnPlatformCleared);
  }
}

void LevelRecord::OnPlatformCleared() {
  if (Run* run = Running()) ++run->platformsCleared;
}

// The first end decides: a second one for the same level finds no running entry and leaves the
// result alone.
void LevelRecord::OnLevelEnd(bool won) {
  if (Run* run = Running()) Finish(*run, won ? "won" : "failed");
}

void LevelRecord::OnEnemyKilled() {
  if (Run* run = Running()) ++run->kills;
}

void LevelRecord::OnBulletFired() {
  if (Run* run = Running()) ++run->shots;
}

void LevelRecord::OnMissileLaunch() {
  if (Run* run = Running()) ++run->missiles;
}

void LevelRecord::OnEnemyDestroyed(std::string kind) {
  if (Run* run = Running()) ++run->killsByKind[std::move(kind)];
}

LevelRecord::Run* LevelRecord::Running() { return !runs_.empty() && runs_.back().running ? &runs_.back() : nullptr; }

// Fixes the time and health at this moment, since ToJson reads both live for as long as `running`
// is set.
void LevelRecord::Finish(Run& run, const char* result) {
  run.result = result;
  run.end = engine::Time::GameTime();
  run.healthLeft = HealthLeft();
  run.running = false;
}

// The share of full health left, from 0 to 1: 30 of 120 gives 0.25, and 130 of 120 is held at 1. A
// missing variable or a full health of zero or less gives 0, which also keeps the division from a
// zero divisor.
double LevelRecord::HealthLeft() const {
  const int full = _playerHealth != nullptr ? _playerHealth->Value() : 0;
  if (full <= 0 || _playerCurrentHealth == nullptr) return 0.0;
  return std::clamp(static_cast<double>(_playerCurrentHealth->Value()) / full, 0.0, 1.0);
}

IRONCOURSE_TYPE(LevelRecord, engine::SharedAsset);

}  // namespace Brenvik
