#pragma once

#include <optional>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/level/ISpawnable.h"
#include "game/level/LevelsData.h"
#include "game/level/Platform.h"

namespace Brenvik {

// The system that builds the level for CurrentLevel: a fresh "LevelParent" replaces the previous
// one with everything under it; the entry's platforms go one after another along +Z, each placed
// the previous one's `distance` further on; the end pieces it asks for stand after the last one;
// the last platform's clear becomes LevelComplete after 2.3 s; the first levels get their tutorial
// (LevelsData.tutorials, by level number); the sky and fog colour of the entry are put in force.
// It reports completion at once, also when it could build nothing.
//
// Faults of an entry (no platform, a template without a Platform, a boss finish that cannot be
// set up, a missing end piece) are logged as errors naming the level; the rest of it is built.
class LevelGenerator final : public Systems::Core::BrenvikSystem, public ISpawnable {
 public:
  // The clear delay of a level's last platform, whatever its template says.
  static constexpr float kLastPlatformClearDelay = 2.3f;

  static void Describe(engine::TypeBuilder<LevelGenerator>& type);

  void Initialize() override;
  // Nothing: the next build destroys the level.
  void Clear() override {}

  // The transform of the current level parent; empty until a level is built.
  static engine::Transform* GetLevelParent();

  // Which entry of a table of `count` levels level number `level` plays: every entry once, then
  // the table again from its second entry. One entry always plays entry 0, a negative number entry
  // 0; an empty table has none.
  static std::optional<int> TableIndex(int level, int count);

  // What the last build made.
  struct BuiltLevel {
    int level = 0;
    int tableIndex = 0;
    std::vector<engine::Ref<Platform>> platforms;
  };
  const BuiltLevel& Built() const { return built_; }
  // Told after each build.
  engine::Multicast<> onLevelBuilt;

 private:
  void GenerateLevel(int index);
  engine::Transform& NewLevelParent();
  void PlacePlatforms(const Level& level, engine::Transform& parent, engine::Vec3& position);
  void PlaceEndPieces(const Level& level, engine::Transform& parent, const engine::Vec3& position);
  // The tutorial of the first levels, by level number.
  void PlaceTutorial(engine::Transform& parent);
  void SetUpBoss(const Level& level, Platform& lastPlatform);
  void ReportFault(const std::string& fault) const;

  LevelsData* _levelsData = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _currentLevel = nullptr;
  const engine::Template* _desertEmptyEnd = nullptr;
  const engine::Template* _forestEmptyEnd = nullptr;
  const engine::Template* _winterEmptyEnd = nullptr;
  Systems::Core::Events::SimpleEvent* _onLevelComplete = nullptr;

  BuiltLevel built_;
};

}  // namespace Brenvik
