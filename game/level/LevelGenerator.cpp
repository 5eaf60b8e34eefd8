/*
 * Builds the current level as scene objects under a fresh parent. Initialize turns the level
 * number into a table entry, and GenerateLevel then runs its steps in order: platforms, end
 * pieces, tutorial, the last platform's clear event and boss, then sky and fog. The running
 * position passes from the platforms to the end pieces, while built_ carries the level number and
 * the placed platforms to the later steps and the fault reports.
 */
#include "game/level/LevelGenerator.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/bosses/BossEnemy.h"
#include "game/bosses/FinishPlatform.h"
#include "game/core/Log.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

using Systems::Utility::Log;

}  // namespace

void LevelGenerator::Describe(engine::TypeBuilder<LevelGenerator>& type) {
  // The end pieces are optional here because a missing one matters only to a level that asks for
  // it, and PlaceEndPieces reports that.
  type.RequiredField("_levelsData", &LevelGenerator::_levelsData)
      .RequiredField("_currentLevel", &LevelGenerator::_currentLevel)
      .Field("_desertEmptyEnd", &LevelGenerator::_desertEmptyEnd)
      .Field("_forestEmptyEnd", &LevelGenerator::_forestEmptyEnd)
      .Field("_winterEmptyEnd", &LevelGenerator::_winterEmptyEnd)
      .RequiredField("_onLevelComplete", &LevelGenerator::_onLevelComplete);
}

engine::Transform* LevelGenerator::GetLevelParent() { return LevelParent::Get(); }

std::optional<int> LevelGenerator::TableIndex(int level, int count) {
  if (count <= 0) return std::nullopt;
  // A table of one must return here: level 1 has remainder 0, which the wrap below would move to
  // entry 1, past the end. A negative level would give a negative remainder, which is no index
  // either.
  if (count == 1 || level < 0) return 0;
  int index = level % count;
  // With 5 levels, number 4 plays entry 4; number 5 has remainder 0 and moves on to entry 1.
  // Number 0 is below the count, so it keeps entry 0.
  if (level >= count && index == 0) index = 1;
  return index;
}

void LevelGenerator::Initialize() {
  BrenvikSystem::Initialize();
  const int level = _currentLevel != nullptr ? _currentLevel->Value() : 0;
  const int count = _levelsData != nullptr ? static_cast<int>(_levelsData->levels.size()) : 0;
  // Reset before the build, since the steps append to the platform list and ReportFault takes both
  // numbers from here.
  built_ = BuiltLevel{.level = level, .tableIndex = 0, .platforms = {}};
  if (const std::optional<int> index = TableIndex(level, count)) {
    built_.tableIndex = *index;
    GenerateLevel(*index);
  } else {
    Log::Error("The level table has no levels: level " + std::to_string(level) + " is not built");
  }
  ReportInitialized();
}

void LevelGenerator::GenerateLevel(int index) {
  const Level& level = _levelsData->levels[static_cast<std::size_t>(index)];
  engine::Transform& parent = NewLevelParent();
  engine::Vec3 position(0.0f);
  PlacePlatforms(level, parent, position);
  PlaceEndPieces(level, parent, position);
  PlaceTutorial(parent);
  if (built_.platforms.empty()) {
    ReportFault("it has no platform to build");
  } else if (Platform* last = built_.platforms.back().Get()) {
    // This is the last platform actually placed, not the last one listed: if the final template is
    // left out, the one before it ends the level.
    last->onPlatformCleared = _onLevelComplete;
    last->SetDelay(kLastPlatformClearDelay);
    if (level.hasLevelBoss) SetUpBoss(level, *last);
  }
  // An entry without an environment leaves the sky and fog as they were.
  if (level.environment != nullptr) {
    engine::RenderSettings::SetSkybox(level.environment->skybox);
    engine::RenderSettings::SetFogColor(level.environment->fogColor);
  }
  // Comes last, so that listeners find the parent, the platform list and the sky complete.
  onLevelBuilt.Invoke();
}

engine::Transform& LevelGenerator::NewLevelParent() {
  // The old level goes at once, before the new one is created, so the two do not stand in the
  // scene together. There is none on the first build or after its scene has gone.
  if (engine::Transform* previous = LevelParent::Get())
    engine::SceneRuntime::Current().DestroyImmediate(previous->Owner());
  engine::Transform& parent = engine::SceneObject::Create("LevelParent").GetTransform();
  LevelParent::Set(&parent);
  return parent;
}

void LevelGenerator::PlacePlatforms(const Level& level, engine::Transform& parent, engine::Vec3& position) {
  for (std::size_t index = 0; index < level.platforms.size(); ++index) {
    const engine::Template* source = level.platforms[index];
    // Looked up on the template, so that a bad entry is refused before an object is made for it.
    const Platform* authored = source != nullptr ? source->Root().GetComponent<Platform>() : nullptr;
    if (authored == nullptr) {
      ReportFault("platform " + std::to_string(index) +
                  (source != nullptr ? " (\"" + source->Name() + "\") has no Platform component" : " is empty") +
                  "; it is left out");
      continue;
    }
    engine::SceneObject& instance = engine::Instantiate(*source, position, engine::kIdentityRotation, &parent);
    built_.platforms.emplace_back(instance.GetComponent<Platform>());
    // Distances of 30 and 40 put two platforms at z 0 and 30 and leave 70 for the end pieces. A
    // platform left out above does not get here, so it leaves no gap.
    position.z += authored->distance;
  }
}

void LevelGenerator::PlaceEndPieces(const Level& level, engine::Transform& parent, const engine::Vec3& position) {
  const struct {
    bool wanted;
    const engine::Template* piece;
    const char* name;
  } pieces[] = {{level.desertEmptyEnd, _desertEmptyEnd, "desert"},
                {level.forestEmptyEnd, _forestEmptyEnd, "forest"},
                {level.winterEmptyEnd, _winterEmptyEnd, "winter"}};
  // The flags are independent: an entry that sets two of them gets both pieces at the same
  // position.
  for (const auto& end : pieces) {
    if (!end.wanted) continue;
    if (end.piece == nullptr) {
      ReportFault(std::string("it asks for the ") + end.name + " end piece, which the level generator does not have");
      continue;
    }
    engine::Instantiate(*end.piece, position, engine::kIdentityRotation, &parent);
  }
}

void LevelGenerator::PlaceTutorial(engine::Transform& parent) {
  const std::vector<const engine::Template*>& tutorials = _levelsData->tutorials;
  if (built_.level < 0 || static_cast<std::size_t>(built_.level) >= tutorials.size()) return;
  // An empty slot in the list means that this level has no tutorial; it is not reported.
  if (const engine::Template* tutorial = tutorials[static_cast<std::size_t>(built_.level)]) {
    engine::Instantiate(*tutorial, engine::Vec3(0.0f), engine::kIdentityRotation, &parent);
  }
}

// All checks come before the boss is instantiated, so a failed one leaves no half-made boss
// behind, and the last platform keeps the level-complete event it has already been given.
void LevelGenerator::SetUpBoss(const Level& level, Platform& lastPlatform) {
  if (level.boss == nullptr) {
    ReportFault("it ends with a boss but names no boss template; it is built without the boss");
    return;
  }
  auto* finish = lastPlatform.GetComponent<FinishPlatform>();
  if (finish == nullptr || finish->SpawnPoint() == nullptr) {
    ReportFault("it ends with a boss, but its last platform \"" + lastPlatform.Owner().Name() +
                "\" is no boss finish; it is built without the boss");
    return;
  }
  if (level.boss->Root().GetComponent<BossEnemy>() == nullptr) {
    ReportFault("its boss \"" + level.boss->Name() + "\" has no BossEnemy component; it is built without the boss");
    return;
  }
  const engine::Transform& spawn = *finish->SpawnPoint();
  engine::SceneObject& instance =
      engine::Instantiate(*level.boss, spawn.Position(), spawn.Rotation(), &lastPlatform.GetTransform());
  // Dereferenced without a test because the template's root was checked for a BossEnemy above.
  BossEnemy& boss = *instance.GetComponent<BossEnemy>();
  // The finish is set up with the boss first, and the waypoints it returns are then handed to the
  // boss.
  boss.SetWaypoints(finish->Setup(boss));
}

void LevelGenerator::ReportFault(const std::string& fault) const {
  Log::Error("Level " + std::to_string(built_.level) + " (table entry " + std::to_string(built_.tableIndex) +
             "): " + fault);
}

IRONCOURSE_TYPE(LevelGenerator, Systems::Core::BrenvikSystem);

}  // namespace Brenvik
