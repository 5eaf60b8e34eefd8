/*
 * Checks that a PlatformFirstInput component raises FirstDrag and FirstPress at most once for each
 * stop of the tank. FirstInputWorld wires the component to an InputSystem and to its channels,
 * then plays a run written as a list of words: finger events go in through the InputSystem, and
 * game events through their channels. The outcome is read from how often the two output channels
 * were raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "game/aim_camera/InputSystem.h"
#include "game/core/SimpleEvent.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::InputSystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

class FirstInputWorld {
 public:
  FirstInputWorld() {
    world
        .Load(TestData()
                  .Shared("shared/input.json", R"([{"name": "InputSystem", "type": "InputSystem"},
                      {"name": "TankStopped", "type": "SimpleEvent"}, {"name": "PlatformCleared", "type": "SimpleEvent"},
                      {"name": "LevelComplete", "type": "SimpleEvent"},
                      {"name": "FirstDrag", "type": "SimpleEvent"}, {"name": "FirstPress", "type": "SimpleEvent"}])")
                  .Scene("Game", R"({"objects": [{"name": "Input", "components": [{"type": "PlatformFirstInput",
                      "_inputSystem": "InputSystem", "_onTankStopped": "TankStopped", "_onPlatformCleared": "PlatformCleared",
                      "_onLevelComplete": "LevelComplete", "_onFirstDrag": "FirstDrag", "_onFirstPress": "FirstPress"}]}]})"))
        .Start();
    input = world.Assets().Find<InputSystem>("InputSystem");
  }

  // One step of a run: a channel raised, or the finger's "down", "drag", "up", or a "frame".
  void Do(const std::string& step) {
    // Finger words call the InputSystem's events directly, so no screen position or hit test is
    // involved. Only "frame" lets time pass; the other steps of a run happen within the same
    // frame.
    if (step == "down") {
      input->touchDownEvent.Invoke();
    } else if (step == "up") {
      input->touchUpEvent.Invoke();
    } else if (step == "drag") {
      engine::ui::PointerEventData pointer;
      pointer.delta = engine::Vec2(12.0f, 0.0f);
      input->onDrag.Invoke(pointer);
    } else if (step == "frame") {
      world.StepFrames(1);
    } else {
      // Any other word is taken as the asset name of a channel, so it has to match a SimpleEvent
      // in the shared data.
      world.Assets().Find<SimpleEvent>(step)->Invoke();
    }
  }
  // The order is FirstDrag, then FirstPress, the same as in the expected pairs of the cases.
  std::vector<std::int64_t> Told() {
    return {world.Assets().Find<SimpleEvent>("FirstDrag")->TimesRaised(),
            world.Assets().Find<SimpleEvent>("FirstPress")->TimesRaised()};
  }

  TestWorld world;
  InputSystem* input = nullptr;
};

TEST(PlatformFirstInput, TellsTheFirstDragAndTheFirstPressOfEachStopOnce) {
  struct Case {
    const char* what;
    std::vector<std::string> steps;
    std::vector<std::int64_t> told;  // FirstDrag, FirstPress
  };
  // TankStopped opens the waiting, and PlatformCleared or LevelComplete closes it. Drag and press
  // are counted apart, so a stop can end as {1, 0}. A finger already down at the stop counts as a
  // press only if it is still down a frame later, and that uses up the stop's press: the later
  // "down" adds nothing.
  const std::vector<Case> cases = {
      {"touches while driving count for nothing", {"down", "drag", "up", "frame"}, {0, 0}},
      {"the first press and the first drag at a stop, once each",
       {"TankStopped", "down", "drag", "drag", "up", "down", "drag", "up"},
       {1, 1}},
      {"a drag without a new press still ends the aim", {"down", "TankStopped", "drag"}, {1, 0}},
      {"leaving the platform ends the waiting",
       {"TankStopped", "PlatformCleared", "down", "drag", "up", "frame"},
       {0, 0}},
      {"the level's end as well", {"TankStopped", "LevelComplete", "down", "drag"}, {0, 0}},
      {"each stop waits afresh",
       {"TankStopped", "down", "drag", "up", "PlatformCleared", "TankStopped", "down", "drag", "up"},
       {2, 2}},
      {"a finger held through the stop is its first press, a frame later", {"down", "TankStopped"}, {0, 0}},
      {"... told once the frame has passed", {"down", "TankStopped", "frame", "frame", "up", "down"}, {0, 1}},
      {"a finger lifted within that frame is not", {"down", "TankStopped", "up", "frame"}, {0, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The counts read at the end run from the start of the world, so each case needs a new one.
    FirstInputWorld run;
    for (const std::string& step : test.steps) run.Do(step);
    EXPECT_EQ(run.Told(), test.told);
  }
}

}  // namespace
