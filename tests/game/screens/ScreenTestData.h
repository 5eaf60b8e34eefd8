#pragma once

// Data for tests of the game's screens: the channels and variables they hear, the UI states of
// the game's flow, a level table of `count` entries (each with its own chapter picture), and a
// scene with one canvas over the default 540 × 960 screen at one pixel per canvas unit.

#include <deque>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "support/TestWorld.h"

namespace screens_test {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::ReactiveVariables::BoolVariable;
using Brenvik::Systems::Core::ReactiveVariables::FloatVariable;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;

inline constexpr const char* kFlowAssets = R"([
    {"name": "Start", "type": "SimpleEvent"}, {"name": "GameplayStart", "type": "SimpleEvent"},
    {"name": "Continue", "type": "SimpleEvent"}, {"name": "Restart", "type": "SimpleEvent"},
    {"name": "LevelEnd", "type": "BoolEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
    {"name": "LevelComplete", "type": "SimpleEvent"}, {"name": "TankStopped", "type": "SimpleEvent"},
    {"name": "ZoomIn", "type": "SimpleEvent"}, {"name": "LockEvent", "type": "SimpleEvent"},
    {"name": "UnlockEvent", "type": "SimpleEvent"}, {"name": "SystemInit", "type": "SimpleEvent"},
    {"name": "ActivateEnvironment", "type": "SimpleEvent"}, {"name": "DeactivateEnvironment", "type": "SimpleEvent"},
    {"name": "CurrentLevel", "type": "IntVariable", "val": 0}, {"name": "Currency", "type": "IntVariable", "val": 0},
    {"name": "NumberOfBullets", "type": "IntVariable", "val": 10}, {"name": "MaxBullets", "type": "IntVariable", "val": 10},
    {"name": "ReloadTime", "type": "FloatVariable", "val": 2.1},
    {"name": "PlayerHealth", "type": "IntVariable", "val": 10}, {"name": "PlayerCurrentHealth", "type": "IntVariable", "val": 10},
    {"name": "Muted", "type": "BoolVariable", "val": true}, {"name": "BloodActivated", "type": "BoolVariable", "val": true},
    {"name": "UI", "type": "UISystem"},
    {"name": "Homepage", "type": "UIState", "_system": "UI"}, {"name": "MainGameplay", "type": "UIState", "_system": "UI"},
    {"name": "LevelWin", "type": "UIState", "_system": "UI"}, {"name": "LevelFailed", "type": "UIState", "_system": "UI"},
    {"name": "Settings", "type": "UIState", "_system": "UI"}, {"name": "DebugMenu", "type": "UIState", "_system": "UI"},
    {"name": "Sky", "type": "Material", "shader": "Sky"},
    {"name": "Env", "type": "LevelEnvironmentConfig", "skybox": "Sky", "fogColor": "#102030"}])";

// A table of `count` levels; entry i shows "Picture i" and carries `platformsWithEnemies` stages;
// the entries in `bosses` end with a boss.
inline std::string LevelTable(int count, int platformsWithEnemies = 3, const std::set<int>& bosses = {}) {
  std::string json = "[";
  std::string levels;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    json += R"({"name": "Picture )" + n + R"(", "type": "Sprite"}, {"name": "Chapter )" + n +
            R"(", "type": "UIChapterConfig", "chapterImage": "Picture )" + n + R"("},)";
    if (i > 0) levels += ",";
    levels += R"({"chapter": "Chapter )" + n + R"(", "environment": "Env", "platforms": [], "platformsWithEnemies": )" +
              std::to_string(platformsWithEnemies) + R"(, "hasLevelBoss": )" + (bosses.contains(i) ? "true" : "false") +
              "}";
  }
  return json + R"({"name": "LevelsData", "type": "LevelsData", "levels": [)" + levels + "]}]";
}

inline const std::string kStretched =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

// A screen of the flow opened by `state`, its content holding `content` (JSON objects joined by commas);
// its transitions take 0.5 s.
inline std::string Screen(const std::string& name, const std::string& state, const std::string& content,
                          const std::string& components = "", const std::string& transition = "Fade") {
  return R"({"name": ")" + name + R"(", "components": [)" + kStretched +
         R"(, {"type": "UIBehaviour", "uiSystem": "UI", "activeStates": [")" + state + R"("], "transition": ")" +
         transition + R"(", "time": 0.5, "_isOpen": false})" + components +
         R"(], "children": [{"name": "Content", "components": [)" + kStretched + R"(], "children": [)" + content +
         "]}]}";
}

// The game's screens on a canvas, over a table of levels; more shared assets may come in `shared`.
class ScreensWorld {
 public:
  ScreensWorld(const std::string& canvasChildren, const std::string& table = LevelTable(7),
               const std::string& shared = "[]", const std::string& templates = "") {
    testing_support::TestData data;
    data.Shared("shared/a_flow.json", kFlowAssets)
        .Shared("shared/b_levels.json", table)
        .Shared("shared/c_more.json", shared);
    if (!templates.empty()) data.Template(TemplateName(templates), templates);
    data.Scene("Game", R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                                         "children": [)" +
                           canvasChildren + "]}]}");
    world.Load(data).Start(0);
    world.StepFrames(1);
  }

  engine::SceneObject& Object(std::string_view path) {
    engine::Transform* found = world.Scenes().ActiveScene().Root(0).GetTransform().Find(path);
    if (found == nullptr) throw std::runtime_error("no " + std::string(path) + " on the canvas");
    return found->Owner();
  }
  template <class T>
  T& Asset(const std::string& name) {
    T* found = world.Assets().Find<T>(name);
    if (found == nullptr) throw std::runtime_error("no asset " + name);
    return *found;
  }
  SimpleEvent& Channel(const std::string& name) { return Asset<SimpleEvent>(name); }
  IntVariable& Int(const std::string& name) { return Asset<IntVariable>(name); }
  // How often the channel is raised from now on.
  int* Count(const std::string& name) {
    counts_.push_back(0);
    int* count = &counts_.back();
    Channel(name).Subscribe(engine::Callback<>::Function([count] { ++*count; }));
    return count;
  }

  testing_support::TestWorld world;

 private:
  static std::string TemplateName(const std::string& json) {
    const std::size_t at = json.find(R"("name": ")") + 9;
    return json.substr(at, json.find('"', at) - at);
  }
  std::deque<int> counts_;
};

}  // namespace screens_test
