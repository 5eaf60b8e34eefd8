#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneRuntime.h"
#include "support/TestWorld.h"

namespace level_test {

// Records where its object stood when its components were created (on `OtherTank`).
class CreationProbe final : public engine::Component {
 public:
  void Awake() override;
  static std::vector<engine::Vec3> positions;
};

// What the level content needs, inline: the channels, the variables, the time scaling, two skies
// with their environments, a chapter, and the level sequence with its handler. `levels` is the
// member list of the level table; `extra` adds shared assets (JSON entries, comma first).
inline std::string LevelAssets(std::string_view levels, std::string_view extra = "") {
  return std::string(R"([
    {"name": "WhenToHandle", "type": "SimpleEvent"}, {"name": "Restart", "type": "SimpleEvent"},
    {"name": "Continue", "type": "SimpleEvent"}, {"name": "TankStopped", "type": "SimpleEvent"},
    {"name": "PlatformCleared", "type": "SimpleEvent"}, {"name": "LevelComplete", "type": "SimpleEvent"},
    {"name": "BossPlatformCleared", "type": "SimpleEvent"}, {"name": "AllSystemsHandled", "type": "SimpleEvent"},
    {"name": "TargetChange", "type": "SceneObjectEvent"}, {"name": "LevelEnd", "type": "BoolEvent"},
    {"name": "EnemyKilled", "type": "Vector3Event"},
    {"name": "ActivateEnvironment", "type": "SimpleEvent"}, {"name": "DeactivateEnvironment", "type": "SimpleEvent"},
    {"name": "CurrentLevel", "type": "IntVariable", "val": 0}, {"name": "SelectedPlayer", "type": "IntVariable", "val": 0},
    {"name": "Time", "type": "TimeScalingSystem", "_onRestart": "Restart", "_transitionTime": 0.5},
    {"name": "SkyA", "type": "Material", "shader": "Sky", "properties": {"_TopColor": "#0000FF"}},
    {"name": "SkyB", "type": "Material", "shader": "Sky", "properties": {"_TopColor": "#FF0000"}},
    {"name": "EnvA", "type": "LevelEnvironmentConfig", "skybox": "SkyA", "fogColor": "#102030"},
    {"name": "EnvB", "type": "LevelEnvironmentConfig", "skybox": "SkyB", "fogColor": "#405060"},
    {"name": "Picture", "type": "Sprite"}, {"name": "Chapter", "type": "UIChapterConfig", "chapterImage": "Picture"},
    {"name": "Table", "type": "LevelsData", "levels": [)") +
         std::string(levels) + R"(]},
    {"name": "Generator", "type": "LevelGenerator", "_levelsData": "Table", "_currentLevel": "CurrentLevel",
     "_desertEmptyEnd": "DesertEnd", "_forestEmptyEnd": "ForestEnd", "_onLevelComplete": "LevelComplete"},
    {"name": "Spawner", "type": "PlayerSpawner", "_playerTemplates": ["Tank", "OtherTank"], "_selectedTemplate": "SelectedPlayer",
     "_onTargetChange": "TargetChange", "_playerPosition": [0, 0, -10], "_playerRotation": [0, 90, 0]},
    {"name": "Sequence", "type": "SystemsHandlingSequence", "systemsToHandle": [
      {"system": "Generator"}, {"system": "Spawner", "dependentSystems": ["Generator"]}]},
    {"name": "Runner", "type": "SystemsHandler", "_sequence": "Sequence", "_onAllSystemsHandled": "AllSystemsHandled"},
    {"name": "Handler", "type": "LevelHandler", "_whenToHandle": "WhenToHandle", "_onContinue": "Continue",
     "_onRestart": "Restart", "_systems": "Runner", "_currentLevel": "CurrentLevel", "_sequence": "Sequence",
     "_timeScalingSystem": "Time"})" +
         std::string(extra) + "]";
}

// A level entry of the table with these platform templates (a JSON list) and further members.
inline std::string LevelEntry(std::string_view platforms, std::string_view members = "") {
  return std::string(R"({"chapter": "Chapter", "environment": "EnvA", "platforms": )") + std::string(platforms) +
         std::string(members) + "}";
}

// A platform of `distance` whose stop trigger (a 4 m box at its origin) is its first child;
// `children` and `platformMembers` (comma first) add to it.
inline std::string PlatformTemplate(std::string_view name, float distance, std::string_view children = "",
                                    std::string_view platformMembers = "") {
  return std::string(R"({"name": ")") + std::string(name) +
         R"(", "components": [{"type": "Platform", "_trigger": "Stop Trigger", "_timeScalingSystem": "Time",
        "_slowMotionDuration": 0.5, "_onPlatformClearDelay": 1.0, "_onTankStopped": "TankStopped",
        "onPlatformCleared": "PlatformCleared", "distance": )" +
         std::to_string(distance) + std::string(platformMembers) + R"(}],
      "children": [{"name": "Stop Trigger", "transform": {"position": [0, 1, 0]},
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "PlatformStopTrigger"}]})" +
         std::string(children) + "]}";
}

// The templates every level test uses: platforms of 30, 40 and 50, the end pieces, two tanks; and
// the scene, empty unless `scene` says otherwise.
inline testing_support::TestData LevelData(std::string_view levels, std::string_view extraAssets = "",
                                           std::string_view scene = R"({"objects": []})") {
  testing_support::TestData data;
  data.Shared("shared/level.json", LevelAssets(levels, extraAssets))
      .Template("P30", PlatformTemplate("P30", 30))
      .Template("P40", PlatformTemplate("P40", 40))
      .Template("P50", PlatformTemplate("P50", 50))
      .Template("DesertEnd", R"({"name": "DesertEnd"})")
      .Template("ForestEnd", R"({"name": "ForestEnd"})")
      .Template("Tank", R"({"name": "Tank", "tag": "Player", "components": [
          {"type": "Rigidbody", "useGravity": false, "constraints": "FreezeAll"}, {"type": "BoxCollider"}]})")
      .Template("OtherTank", R"({"name": "OtherTank", "tag": "Player", "components": [{"type": "CreationProbe"}]})")
      .Scene("Game", scene);
  return data;
}

// The objects at the root of the loaded scene with this name.
inline int RootsNamed(engine::SceneRuntime& scenes, std::string_view name) {
  int count = 0;
  for (const engine::SceneObject* root : scenes.ActiveScene().Roots()) count += root->Name() == name ? 1 : 0;
  return count;
}

}  // namespace level_test
