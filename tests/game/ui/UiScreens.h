#pragma once

// Data for tests of screens: a UI system with its states, and screens on a canvas over the
// default 540 × 960 screen at one pixel per canvas unit.

#include <string>

#include "engine/scene/Scene.h"
#include "game/ui/UIBehaviour.h"
#include "game/ui/UIBehaviour_Component.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"
#include "support/TestWorld.h"

namespace ui_screens {

inline constexpr const char* kStates = R"([
    {"name": "UI", "type": "UISystem"},
    {"name": "Home", "type": "UIState", "_system": "UI"},
    {"name": "Shop", "type": "UIState", "_system": "UI"},
    {"name": "Popup", "type": "UIState", "_system": "UI", "isPopUp": true},
    {"name": "PopupEvent", "type": "PopupEvent"},
    {"name": "PopupCloseEvent", "type": "SimpleEvent"},
    {"name": "Flag", "type": "BoolVariable", "val": false}])";

inline const std::string kStretched =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

struct ScreenSpec {
  std::string name{};
  std::string transition = "FromLeft";
  std::string states = R"(["Home"])";
  bool open = false;
  // The screen's rectangle; stretched over the canvas by default.
  std::string rect = kStretched;
  // More components of the screen object, each with a leading comma.
  std::string components{};
  // The children of "Content", each with a leading comma.
  std::string content{};
  bool hasContent = true;
  std::string behaviour = "UIBehaviour";
  // More settings of the screen component, each with a leading comma.
  std::string settings{};
};

// A screen in the scene's tree format; its content is stretched over it with a white image.
inline std::string ScreenJson(const ScreenSpec& spec) {
  std::string json = R"({"name": ")" + spec.name + R"(", "components": [)" + spec.rect + R"(, {"type": ")" +
                     spec.behaviour + R"(", "uiSystem": "UI", "activeStates": )" + spec.states +
                     R"(, "transition": ")" + spec.transition + R"(", "time": 0.5, "_isOpen": )" +
                     (spec.open ? "true" : "false") + spec.settings + "}" + spec.components + "]";
  if (spec.hasContent) {
    json += R"(, "children": [{"name": "Content", "components": [)" + kStretched +
            R"(, {"type": "Image"}], "children": [{"name": "Spacer"})" + spec.content + "]}]";
  }
  return json + "}";
}

// A scene with a canvas holding the given screens (JSON objects joined by commas).
inline std::string CanvasScene(const std::string& screens) {
  return R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
                          "children": [)" +
         screens + "]}]}";
}

// Counts what its screen tells it.
class ScreenProbe : public Brenvik::Systems::UI::UIBehaviour_Component {
 public:
  void Activated() override { ++activated; }
  void Deactivated() override { ++deactivated; }

  int activated = 0;
  int deactivated = 0;
};

class ScreenWorld {
 public:
  explicit ScreenWorld(const std::string& screens, const std::string& shared = kStates) {
    world_.Load(testing_support::TestData().Shared("shared/ui.json", shared).Scene("Game", CanvasScene(screens)))
        .Start(0);
    world_.StepFrames(1);
  }

  testing_support::TestWorld& World() { return world_; }
  void Step(int frames = 1) { world_.StepFrames(frames); }
  void StepSeconds(double seconds) { world_.StepSeconds(seconds); }

  engine::SceneObject& Object(std::string_view path) {
    engine::Transform* found = world_.Scenes().ActiveScene().Root(0).GetTransform().Find(path);
    if (found == nullptr) throw std::runtime_error("no " + std::string(path) + " on the canvas");
    return found->Owner();
  }
  Brenvik::Systems::UI::UIBehaviour& ScreenAt(std::string_view path) {
    return *Object(path).GetComponent<Brenvik::Systems::UI::UIBehaviour>();
  }
  engine::Transform& Content(std::string_view screen) {
    return Object(std::string(screen) + "/Content").GetTransform();
  }
  Brenvik::Systems::UI::UIState& State(const std::string& name) {
    return *world_.Assets().Find<Brenvik::Systems::UI::UIState>(name);
  }
  Brenvik::Systems::UI::UISystem& System() { return *world_.Assets().Find<Brenvik::Systems::UI::UISystem>("UI"); }
  template <class T>
  T& Asset(const std::string& name) {
    return *world_.Assets().Find<T>(name);
  }

 private:
  testing_support::TestWorld world_;
};

}  // namespace ui_screens
