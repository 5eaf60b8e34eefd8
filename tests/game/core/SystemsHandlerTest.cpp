/*
 * Tests the handler that starts a sequence of systems in dependency order, and the dispatcher that
 * runs queued work on the main thread. Probe systems report at once, later or not at all, which
 * steers how many passes a run needs. The fixture loads the data, subscribes to the ready channel
 * and starts the run; the tests then read log lines, start counts and raises while stepping time.
 * The begin and end lines of systems go through the dispatcher, which ties the two halves
 * together. The dispatcher tests queue work from several threads and check its order, its thread
 * and what a failure does.
 */
#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Codec.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/Dispatcher.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SystemsHandler.h"
#include "support/TestWorld.h"

namespace {

using Brenvik::Systems::Core::BrenvikSystem;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Handler::SystemsHandler;
using Brenvik::Systems::Utility::Dispatcher;
using testing_support::TestData;
using testing_support::TestWorld;

// A system that reports at the end of Initialize, later (when the test says so), or throws.
class ProbeSystem : public BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<ProbeSystem>& type) {
    type.Field("_reports", &ProbeSystem::_reports).Field("_throws", &ProbeSystem::_throws);
  }
  // Counts before it may throw, so a failed start is counted too.
  void Initialize() override {
    BrenvikSystem::Initialize();
    ++initializations;
    if (_throws) throw std::runtime_error("no device");
    if (_reports) ReportInitialized();
  }
  // Lets a test deliver the late report of a system whose `_reports` is false.
  void Complete() { ReportInitialized(); }

  int initializations = 0;

 private:
  bool _reports = true;
  bool _throws = false;
};
IRONCOURSE_TYPE(ProbeSystem, BrenvikSystem);

// The start of a progress line, after the leading ": " that the tests add themselves.
constexpr const char* kProgress = "<color=#00FF00>Brenvik.Systems.Core.Handler.SystemsHandler: ";

// `entries` is the JSON array of sequence entries, which refer to systems by name. In the default
// set Storage and Level report at once, while Cloud waits for Complete. The scene holds the
// Dispatcher that the begin and end lines need.
TestData SequenceData(const char* entries, const char* systems = R"([
    {"name": "Storage", "type": "ProbeSystem"}, {"name": "Level", "type": "ProbeSystem"},
    {"name": "Cloud", "type": "ProbeSystem", "_reports": false}])") {
  TestData data;
  data.Shared("shared/a-systems.json", systems)
      .Shared("shared/b-handlers.json", std::string(R"([
          {"name": "Ready", "type": "SimpleEvent"},
          {"name": "Sequence", "type": "SystemsHandlingSequence", "systemsToHandle": )") + entries + R"(},
          {"name": "Handler", "type": "SystemsHandler", "_sequence": "Sequence", "_onAllSystemsHandled": "Ready"}])")
      .Scene("Game", R"({"objects": [{"name": "App", "components": [{"type": "Dispatcher"}]}]})");
  return data;
}

class SystemsHandlerTest : public testing::Test {
 protected:
  void Run(const TestData& data) {
    world.Load(data).Start(0);
    // Subscribed before Handle, because a run of synchronous systems raises Ready before Handle
    // returns.
    world.Assets().Find<SimpleEvent>("Ready")->Subscribe(SimpleEvent::Handler::Function([this] { ++readyRaises; }));
    // Drops the start-up lines, so that Lines()[0] is the first line of the run itself.
    world.Log().Clear();
    Handler().Handle();
  }
  SystemsHandler& Handler() { return *world.Assets().Find<SystemsHandler>("Handler"); }
  ProbeSystem& System(const char* name) { return *world.Assets().Find<ProbeSystem>(name); }
  std::vector<std::string> Lines() const { return world.Log().Texts(); }
  // Searching backwards from position 0 can only match at the very start of a line, which makes
  // rfind a test for a prefix.
  std::size_t CountStarting(const std::string& prefix) const {
    const auto lines = world.Log().Texts();
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }

  // Mutable so that the const helpers can reach the log.
  mutable TestWorld world;
  int readyRaises = 0;
};

// The progress line and the final line are logged inside Handle. A frame later the dispatcher adds
// a begin and an end line for each of the 2 systems, which makes 2 + 4 = 6.
TEST_F(SystemsHandlerTest, SynchronousSystemsFinishInTheFirstPass) {
  Run(SequenceData(R"([{"system": "Storage"}, {"system": "Level"}])"));
  EXPECT_EQ(Lines(), (std::vector<std::string>{
                         std::string(": ") + kProgress + "2 systems.</color>\n<color=#FF0000>Left to handle: (0)=[]</color>",
                         ": <color=#FFFF00>ALL systems handled!</color>"}));
  EXPECT_EQ(readyRaises, 1);
  world.StepFrames(1);
  EXPECT_EQ(Lines().size(), 6u) << "the begin and end lines come through the dispatcher, a frame later";
  EXPECT_EQ(Lines()[2], ": <color=#0000FF> Storage </color> Initialization BEGIN!");
  EXPECT_EQ(Lines()[3], ": <color=#00FF00> Storage</color> Initialization END!");
  world.StepSeconds(1.0);
  EXPECT_EQ(readyRaises, 1) << "once per run";
}

// The first pass reaches Level while Storage is still uninitialized, skips it and starts Storage,
// leaving 1 system over. The next pass waits for a tick at 1/7 s, about 0.143 s: not yet there
// after 0.1 s, but passed after 0.15 s.
TEST_F(SystemsHandlerTest, ADependencyListedLaterDelaysItsDependentByOnePass) {
  Run(SequenceData(R"([{"system": "Level", "dependentSystems": ["Storage"]}, {"system": "Storage"}])"));
  EXPECT_EQ(Lines()[0], ": System not initialized: Storage");
  EXPECT_EQ(Lines()[1], std::string(": ") + kProgress + "1 systems.</color>\n<color=#FF0000>Left to handle: (1)=[Level]</color>");
  EXPECT_EQ(Lines()[2], ": Rerun loop because systems uninitialized");
  EXPECT_EQ(Lines()[3], ": Level - is NOT Initialized");
  EXPECT_EQ(Lines()[4], ":  DependencyStorage - True");
  EXPECT_EQ(System("Level").initializations, 0);
  world.StepSeconds(0.1);
  EXPECT_EQ(System("Level").initializations, 0) << "passes fall on the slow segment's ticks (7 per second)";
  world.StepSeconds(0.05);
  EXPECT_EQ(System("Level").initializations, 1);
  EXPECT_EQ(readyRaises, 1);
}

// Dependencies are checked when an entry is reached, so Storage, started just before, already
// counts for Level. One progress line means one pass was enough.
TEST_F(SystemsHandlerTest, ADependencyListedEarlierCountsInTheSamePass) {
  Run(SequenceData(R"([{"system": "Storage"}, {"system": "Level", "dependentSystems": ["Storage"]}])"));
  EXPECT_EQ(readyRaises, 1);
  EXPECT_EQ(CountStarting(std::string(": ") + kProgress), 1u);
}

// SystemsHandled counts systems that were started, not those that have reported, so it is 2 while
// Cloud is still pending. Half a second holds three ticks at 7 per second, hence at least 3 rerun
// lines. After Complete, 0.2 s is enough for one more tick to notice the report.
TEST_F(SystemsHandlerTest, AnAsynchronousSystemHoldsTheRunUntilItReports) {
  Run(SequenceData(R"([{"system": "Storage"}, {"system": "Cloud"}])"));
  EXPECT_EQ(Handler().SystemsHandled().size(), 2u) << "started at once";
  world.StepSeconds(0.5);
  EXPECT_EQ(readyRaises, 0);
  EXPECT_EQ(CountStarting(std::string(": ") + kProgress), 1u) << "passes that start nothing write no progress line";
  EXPECT_GE(CountStarting(": Rerun loop"), 3u);
  System("Cloud").Complete();
  world.StepSeconds(0.2);
  EXPECT_EQ(readyRaises, 1);
}

// The second Handle clears the initialized state left by the first run; otherwise the start counts
// would stay at 1.
TEST_F(SystemsHandlerTest, HandleAgainResetsAndRunsFromTheFirstEntry) {
  Run(SequenceData(R"([{"system": "Storage"}, {"system": "Level"}])"));
  EXPECT_TRUE(System("Storage").IsInitialized());
  Handler().Handle();
  EXPECT_EQ(System("Storage").initializations, 2);
  EXPECT_EQ(System("Level").initializations, 2);
  EXPECT_EQ(readyRaises, 2);
}

// The passes repeat, but the system is not started again: Broken never reports, so the run stays
// open and Ready is never raised. Half a second covers several passes while its start count stays
// at 1.
TEST_F(SystemsHandlerTest, ASystemThatThrowsIsReportedAndTheRunKeepsRetrying) {
  Run(SequenceData(R"([{"system": "Broken"}, {"system": "Storage"}])",
                   R"([{"name": "Broken", "type": "ProbeSystem", "_throws": true}, {"name": "Storage", "type": "ProbeSystem"}])"));
  EXPECT_TRUE(world.Log().Contains("System Broken failed to initialize: no device"));
  EXPECT_TRUE(System("Storage").IsInitialized()) << "the others go on";
  world.StepSeconds(0.5);
  EXPECT_EQ(System("Broken").initializations, 1) << "started once per run";
  EXPECT_EQ(readyRaises, 0);
  EXPECT_TRUE(world.Log().Contains("Broken - is NOT Initialized"));
}

TEST(SystemsWithoutDispatcher, SkipTheirBeginAndEndLines) {
  TestWorld world;
  TestData data = SequenceData(R"([{"system": "Storage"}])");
  // A scene without a Dispatcher, and the one this test starts; the handler is an asset and works
  // in either scene.
  data.Scene("Empty", R"({"objects": []})");
  world.Load(data).Start(1);
  world.Log().Clear();
  world.Assets().Find<SystemsHandler>("Handler")->Handle();
  world.StepFrames(2);
  EXPECT_FALSE(world.Log().Contains("Initialization BEGIN!"));
  EXPECT_FALSE(world.Log().Contains("Initialization END!"));
  EXPECT_TRUE(world.Log().Contains("ALL systems handled!"));
}

// The relay raises AppAwake while the scene is waking, and through the StorageHandler this starts
// the run. With the relay listed first, the run begins before the dispatcher's turn to wake, and
// its lines must still be logged.
TEST(SystemsStartedAtAwake, LogTheirBeginAndEndLinesWhereverTheDispatcherSits) {
  const char* relay = R"({"type": "LifecycleRelay", "_awakeEvent": "AppAwake"})";
  const char* dispatcher = R"({"type": "Dispatcher"})";
  struct Case {
    const char* order;
    std::string components;
  };
  const Case cases[] = {{"dispatcher first", std::string(dispatcher) + ", " + relay},
                        {"relay first", std::string(relay) + ", " + dispatcher}};
  for (const Case& c : cases) {
    TestWorld world;
    TestData data = SequenceData(R"([{"system": "Storage"}])");
    data.Shared("shared/c-start.json", R"([{"name": "AppAwake", "type": "SimpleEvent"},
        {"name": "Storing", "type": "StorageHandler", "_whenToHandle": "AppAwake", "_storageSystem": "Handler"}])")
        .Scene("Start", R"({"objects": [{"name": "App", "components": [)" + c.components + "]}]}");
    world.Load(data).Start(1);
    world.StepFrames(1);
    EXPECT_TRUE(world.Log().Contains(": <color=#0000FF> Storage </color> Initialization BEGIN!")) << c.order;
    EXPECT_TRUE(world.Log().Contains(": <color=#00FF00> Storage</color> Initialization END!")) << c.order;
    EXPECT_FALSE(world.Log().Contains("there is no dispatcher")) << c.order;
  }
}

// Four threads queue 200 items each, 800 in all. The threads are joined before the frame that
// drains the queue, so only the main thread touches `ran` and it needs no lock.
TEST(DispatcherTest, RunsWorkFromFourThreadsInEachThreadsOrder) {
  TestWorld world;
  world.Load(SequenceData("[]")).Start(0);
  std::vector<std::pair<int, int>> ran;  // main thread only
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([thread, &ran] {
      for (int i = 0; i < 200; ++i) Dispatcher::RunOnMain([thread, i, &ran] { ran.emplace_back(thread, i); });
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs before the main thread's drain";
  world.StepFrames(1);
  ASSERT_EQ(ran.size(), 800u);
  std::vector<int> next(4, 0);
  // Each thread's numbers must come as 0, 1, 2 and so on; how the threads interleave is left open.
  for (const auto& [thread, i] : ran) EXPECT_EQ(i, next[static_cast<std::size_t>(thread)]++);
}

TEST(DispatcherTest, WorkFromOtherThreadsWhileTheDispatcherIsReplacedRunsOnTheMainThreadInOrder) {
  TestWorld world;
  world.Load(SequenceData("[]")).Start(0);
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<int, int>> ran;  // main thread only
  bool offTheMainThread = false;
  // Atomic because the main thread sets it while the four threads read it.
  std::atomic<bool> swapsDone = false;
  // Larger than any number the loop queues, so the closing item still satisfies the rising order
  // checked at the end.
  constexpr int kLast = 1000000;
  const auto queue = [&](int thread, int i) {
    // Thread and number are copied because the work runs after the queueing call has returned; the
    // rest are locals of the test, which live until the last drain.
    Dispatcher::RunOnMain([&, thread, i] {
      offTheMainThread = offTheMainThread || std::this_thread::get_id() != mainThread;
      ran.emplace_back(thread, i);
    });
  };
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    threads.emplace_back([&, thread] {
      for (int i = 0; i < kLast && !swapsDone; ++i) {
        queue(thread, i);
        std::this_thread::yield();
      }
      // Once the loop has ended through `swapsDone`, no replacement can follow, so this item
      // cannot be dropped and has to turn up in `ran`.
      queue(thread, kLast);
    });
  }
  // Scene changes: the dispatcher goes and another takes its place while the threads queue.
  for (int swap = 0; swap < 10; ++swap) {
    // A frame passes before the new dispatcher is created, so the old one is gone by then. In
    // between, the threads go on queueing with no dispatcher in place.
    engine::Destroy(&Dispatcher::Instance()->Owner());
    world.StepFrames(1);
    engine::SceneObject::Create("App").AddComponent<Dispatcher>();
    world.StepFrames(1);
  }
  swapsDone = true;
  for (std::thread& thread : threads) thread.join();
  // Drains what the threads queued after the last swap, including their closing items.
  world.StepFrames(1);
  EXPECT_FALSE(offTheMainThread);
  // Work queued on a dispatcher that went is dropped with it; the rest runs in order, once.
  std::vector<int> last(4, -1);
  for (const auto& [thread, i] : ran) {
    // Greater than, not one more than: dropped work leaves gaps in the numbers. Starting from -1
    // lets item 0 pass.
    EXPECT_GT(i, last[static_cast<std::size_t>(thread)]) << "each thread's work in its order, none twice";
    last[static_cast<std::size_t>(thread)] = i;
  }
  EXPECT_EQ(last, std::vector<int>(4, kLast)) << "what came after the last replacement ran";
}

// The inner item joins the end of the queue, behind the two already waiting, yet runs in the same
// frame. The exception is logged and the drain moves on to the next item.
TEST(DispatcherTest, WorkQueuedDuringTheDrainRunsInItAndAFailureDoesNotStopIt) {
  TestWorld world;
  world.Load(SequenceData("[]")).Start(0);
  std::vector<std::string> ran;
  Dispatcher::RunOnMain([&] {
    ran.push_back("first");
    Dispatcher::RunOnMain([&] { ran.push_back("queued inside"); });
  });
  Dispatcher::RunOnMain([] { throw std::runtime_error("bad action"); });
  Dispatcher::RunOnMain([&] { ran.push_back("after the failure"); });
  world.StepFrames(1);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "after the failure", "queued inside"}));
  EXPECT_TRUE(world.Log().Contains("bad action"));
}

}  // namespace
