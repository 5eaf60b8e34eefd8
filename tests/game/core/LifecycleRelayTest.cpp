/*
 * Follows a relay component that turns application lifecycle moments into channel raises, and
 * checks the singleton rules it lives under. Scenes are assembled from JSON text around one fixed
 * set of lifecycle channels. A journal subscribed to those channels records the order of raises,
 * which is compared along with the log. The singleton tests put a second relay beside the first,
 * in the same scene or through a reload, and check which one remains.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/core/LifecycleRelay.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::LifecycleRelay;
using Brenvik::Systems::Core::Events::SimpleEvent;
using testing_support::TestData;
using testing_support::TestWorld;

// `objects` is pasted in as the value of the "objects" key, so it must be a complete JSON array.
TestData RelayScene(const char* objects) {
  TestData data;
  data.Shared("shared/lifecycle.json", R"([
      {"name": "AppAwake", "type": "SimpleEvent"}, {"name": "AppStart", "type": "SimpleEvent"},
      {"name": "AppPause", "type": "BoolEvent"}, {"name": "AppPaused", "type": "SimpleEvent"},
      {"name": "AppResumed", "type": "SimpleEvent"}, {"name": "AppQuit", "type": "SimpleEvent"}
    ])")
      .Scene("Game", std::string(R"({"objects": )") + objects + "}");
  return data;
}

// A single component object without brackets; callers place it inside a components array.
const char* kRelay = R"({"type": "LifecycleRelay", "_awakeEvent": "AppAwake", "_startEvent": "AppStart",
  "_pauseEvent": "AppPause", "_pauseEv": "AppPaused", "_resumeEv": "AppResumed", "_quitEvent": "AppQuit"})";

class Journal {
 public:
  // Must be called after Load, when the channels exist, and before Start, or the awake raise is
  // missed. The handlers keep `this`, so the journal has to stay in place while channels can still
  // raise.
  void Listen(TestWorld& world) {
    for (const char* name : {"AppAwake", "AppStart", "AppPaused", "AppResumed", "AppQuit"}) {
      world.Assets().Find<SimpleEvent>(name)->Subscribe(
          SimpleEvent::Handler::Function([this, name] { entries.push_back(name); }));
    }
    world.Assets().Find<BoolEvent>("AppPause")->Subscribe(BoolEvent::Handler::Function(
        [this](bool paused) { entries.push_back(std::string("AppPause ") + (paused ? "true" : "false")); }));
  }
  std::vector<std::string> entries;
};

// Each pause change raises two channels, the plain one first: Pause(true) gives AppPaused and then
// AppPause with true, Pause(false) gives AppResumed and then AppPause with false.
TEST(LifecycleRelay, RaisesTheLifecycleChannelsInOrder) {
  TestWorld world;
  world.Load(RelayScene((std::string(R"([{"name": "Relay", "components": [)") + kRelay + "]}]").c_str()));
  Journal journal;
  journal.Listen(world);
  world.Start(0);
  world.StepFrames(1);
  world.World().Pause(true);
  world.World().Pause(false);
  world.World().Quit();
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"AppAwake", "AppStart", "AppPaused", "AppPause true",
                                                        "AppResumed", "AppPause false", "AppQuit"}));
  // Five lines for seven raises: AppPaused and AppResumed get no log line of their own.
  EXPECT_EQ(world.Log().Texts(),
            (std::vector<std::string>{": Awake event invoked", ": Start event invoked",
                                      ": Pause event invoked with value: True", ": Pause event invoked with value: False",
                                      ": Quit event invoked"}));
}

TEST(Singleton, TheSecondInstanceDestroysItsObjectAndTheFirstStays) {
  TestWorld world;
  world.Load(RelayScene((std::string(R"([{"name": "First", "components": [)") + kRelay +
                         R"(]}, {"name": "Second", "components": [{"type": "LifecycleRelay"}]}])")
                            .c_str()));
  world.Start(0);
  EXPECT_TRUE(world.Log().Contains(": Destroying this instance because I found another."));
  // The message is already logged after Start, but the roots are counted only after a frame, when
  // the destroyed object has left the scene.
  world.StepFrames(1);
  ASSERT_EQ(world.Scenes().ActiveScene().RootCount(), 1u);
  LifecycleRelay* instance = LifecycleRelay::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Owner().Name(), "First");
}

// The reload brings in another Keeper while the first lives on in the persistent scene. Both have
// the same name, so the root count is what shows that only one is left.
TEST(Singleton, SurvivesSceneLoadsWhenAsked) {
  TestWorld world;
  world.Load(RelayScene(R"([{"name": "Keeper", "components": [{"type": "LifecycleRelay", "dontDestroyOnLoad": true}]}])"));
  world.Start(0);
  world.Scenes().LoadScene(0);
  world.StepFrames(2);
  EXPECT_EQ(world.Scenes().PersistentScene().RootCount(), 1u) << "the reloaded scene's copy removed itself";
  EXPECT_EQ(LifecycleRelay::Instance()->Owner().Name(), "Keeper");
}

}  // namespace
