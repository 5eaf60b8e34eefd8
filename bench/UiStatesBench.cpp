// The cost of the game's screen changes, on two full-screen screens with 40 graphics each, three
// components that hear the screen (dimmers) and three pop-in elements:
//   UiStateChange      one UI state change: the state machine, the announcement, one screen
//                      opening (its slide, pop-ins and components) and the other closing; a frame
//                      runs between changes, outside the measurement, so that tweens are retired;
//   UiTransitionFrame  a whole frame of the world while those two screens slide (a change every
//                      20 frames), the UI layout pass included.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"

namespace {

namespace e = engine;
using Brenvik::Systems::UI::UIState;

constexpr int kGraphics = 40;
constexpr int kChangeEvery = 20;

const char* const kShared = R"([
    {"name": "UI", "type": "UISystem"},
    {"name": "Home", "type": "UIState", "_system": "UI"},
    {"name": "Shop", "type": "UIState", "_system": "UI"}])";

std::string Screen(const std::string& name, const std::string& transition, bool open) {
  const std::string stretched =
      R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
  std::string content;
  for (int i = 0; i < kGraphics; ++i) {
    content += R"(, {"name": "G", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
               std::to_string(i * 10 - 200) + R"(, 0], "sizeDelta": [80, 40]}, {"type": "Image"}]})";
  }
  for (int i = 0; i < 3; ++i) {
    content +=
        R"(, {"name": "Pop", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "UIAnimateable"}]},
                   {"name": "Dim", "components": [{"type": "UIBehaviour_Fader"}, {"type": "RectTransform"}, {"type": "Image"}]})";
  }
  return R"({"name": ")" + name + R"(", "components": [)" + stretched +
         R"(, {"type": "UIBehaviour", "uiSystem": "UI", "activeStates": [")" + name + R"("], "transition": ")" +
         transition + R"(", "time": 0.3, "_isOpen": )" + (open ? "true" : "false") +
         R"(}], "children": [{"name": "Content", "components": [)" + stretched + R"(, {"type": "Image"}],
             "children": [{"name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"}]})" +
         content + "]}]}";
}

class ScreensWorld {
 public:
  ScreensWorld() {
    e::LogSink::SetConsoleEnabled(false);
    e::AddEngineModules(world_, {.headless = true});
    e::AssetDatabase::Sources sources;
    sources.sharedFiles.emplace_back("shared/ui.json", e::ParseJson(kShared, "shared/ui.json"));
    const std::string scene = R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"},
        {"type": "CanvasScaler"}, {"type": "Canvas"}], "children": [)" +
                              Screen("Home", "FromLeft", true) + "," + Screen("Shop", "FromRight", false) + "]}]}";
    sources.sceneList.push_back("Screens");
    sources.scenes.emplace("Screens",
                           std::make_pair("scenes/Screens.json", e::ParseJson(scene, "scenes/Screens.json")));
    if (!world_.Assets().Load(std::move(sources)).empty()) throw std::runtime_error("the screens' data is broken");
    world_.Start(0);
    home_ = world_.Assets().Find<UIState>("Home");
    shop_ = world_.Assets().Find<UIState>("Shop");
    Frame();
  }
  ~ScreensWorld() { e::LogSink::SetConsoleEnabled(true); }

  // Opens the closed screen and closes the open one.
  void Change() {
    showingHome_ = !showingHome_;
    (showingHome_ ? home_ : shop_)->Activate();
  }
  void Frame() {
    realTime_ += 1.0 / 60.0;
    world_.RunFrame(1.0f / 60.0f, realTime_);
  }

 private:
  e::World world_;
  UIState* home_ = nullptr;
  UIState* shop_ = nullptr;
  bool showingHome_ = true;
  double realTime_ = 0.0;
};

void BM_UiStateChange(benchmark::State& state) {
  ScreensWorld screens;
  for (auto _ : state) {
    screens.Change();
    state.PauseTiming();
    screens.Frame();
    state.ResumeTiming();
  }
}

void BM_UiTransitionFrame(benchmark::State& state) {
  ScreensWorld screens;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kChangeEvery == 0) screens.Change();
    screens.Frame();
  }
}

}  // namespace

BENCHMARK(BM_UiStateChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UiTransitionFrame)->Unit(benchmark::kMicrosecond);
