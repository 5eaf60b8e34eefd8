// The reachability belief against a probe server on 127.0.0.1, on the headless clock: offline
// devices, answers, failures, a server that never answers, and initialising again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/NetworkReachability.h"
#include "game/services/reachability/InternetReachability.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

using testing_support::LoopbackServer;
using testing_support::StepUntil;
using testing_support::TestData;
using testing_support::TestWorld;
using Tumbix3D::Reachability::InternetReachability;

// Runs one reachability asset against a loopback server that counts the probes, and compares the
// belief, its announcements and its log lines. Each test first overrides the device's network
// state, then calls Start, which loads the asset and subscribes to its changes, and only then
// Initialize, so that announced also catches the very first result. StepSeconds makes polls come
// due, while StepUntil gives real requests the time to finish.
class InternetReachabilityTest : public testing::Test {
 protected:
  InternetReachabilityTest() : server(LoopbackServer::Always(200)), world(std::make_unique<TestWorld>()) {}

  // The settings are pasted in before the closing brace, so they must be JSON fields without a
  // trailing comma. Only a link of nullopt falls back to the server's address; an empty string is
  // kept as an empty address.
  InternetReachability& Start(const std::string& settings, std::optional<std::string> link = std::nullopt) {
    TestData data;
    data.Shared("shared/reachability.json", R"([{"name": "Reachability", "type": "InternetReachability", "_link": ")" +
                                                link.value_or(server.Url("/probe")) + "\", " + settings + "}]")
        .Scene("Game", R"({"objects": [{"name": "App", "components": [{"type": "Dispatcher"}]}]})");
    World().Load(data).Start();
    InternetReachability& reachability = *World().Assets().Find<InternetReachability>("Reachability");
    reachability.OnInternetConnectionChanged.Add(
        engine::Callback<bool>::Function([this](bool online) { announced.push_back(online); }));
    return reachability;
  }

  // A fresh world, for a table whose cases each start anew.
  void Renew() {
    // The old world is destroyed before the new one is built; assigning the new one directly would
    // have both alive for a moment.
    world.reset();
    world = std::make_unique<TestWorld>();
    announced.clear();
  }
  TestWorld& World() { return *world; }

  // Declared before the world, so the server is still there while the world is destroyed.
  LoopbackServer server;
  std::unique_ptr<TestWorld> world;
  std::vector<bool> announced;
};

TEST_F(InternetReachabilityTest, AnOfflineDeviceIsOfflineAtOnceAndSaysSoAtEveryPoll) {
  const engine::NetworkReachability::Override offline(false);
  InternetReachability& reachability = Start(R"("_checkInterval": 3)");
  reachability.Initialize();
  EXPECT_TRUE(reachability.IsInitialized());
  EXPECT_FALSE(reachability.hasInternet);
  World().StepSeconds(7.0);
  // Without a device network each poll announces false even though nothing changed, whereas the
  // result of a probe is announced only when it changes the belief.
  EXPECT_EQ(announced, (std::vector{false, false, false})) << "at 0, 3 and 6 s";
  EXPECT_EQ(server.RequestCount(), 0u) << "no probe without a network";
  EXPECT_TRUE(World().Log().Contains(": Internet reachability: offline (the device has no network)"));
}

TEST_F(InternetReachabilityTest, AProbeThatSucceedsMakesTheGameOnlineOnceAndForAll) {
  const engine::NetworkReachability::Override online(true);
  InternetReachability& reachability = Start(R"("_checkInterval": 3, "_timeout": 2)");
  reachability.Initialize();
  ASSERT_TRUE(StepUntil(World(), [&] { return reachability.hasInternet; }));
  EXPECT_TRUE(reachability.IsInitialized());
  EXPECT_EQ(server.RequestCount(), 1u) << "one attempt was enough";
  // The numbers are totals that include the first probe. Stepping 3 s makes one more poll due, and
  // StepUntil then waits for its request to arrive.
  for (const std::size_t polls : {2u, 3u}) {
    World().StepSeconds(3.0);
    ASSERT_TRUE(StepUntil(World(), [&] { return server.RequestCount() == polls; }));
  }
  EXPECT_EQ(announced, std::vector{true}) << "later polls that agree announce nothing";
  EXPECT_TRUE(World().Log().Contains(": Internet reachability: online"));
}

TEST_F(InternetReachabilityTest, ThreeFailedAttemptsTurnTheBeliefBackToOffline) {
  const engine::NetworkReachability::Override online(true);
  // No "_retryAttempts" is given, so the three attempts counted below are the default.
  InternetReachability& reachability = Start(R"("_checkInterval": 3, "_recheckWait": 0.01, "_timeout": 2)");
  reachability.Initialize();
  ASSERT_TRUE(StepUntil(World(), [&] { return reachability.hasInternet; }));
  // The server starts failing only after the belief is online, since a failure while offline would
  // change nothing and announce nothing.
  server.SetHandler(LoopbackServer::Always(500));
  // Leaves the successful probe out of the count, so that the difference is the failed attempts
  // alone.
  const std::size_t before = server.RequestCount();
  World().StepSeconds(3.0);
  ASSERT_TRUE(StepUntil(World(), [&] { return !reachability.hasInternet; }));
  EXPECT_EQ(server.RequestCount() - before, 3u) << "three attempts before giving up";
  EXPECT_EQ(announced, (std::vector{true, false}));
  EXPECT_TRUE(World().Log().Contains(": Internet reachability: offline (the probe failed: HTTP status 500)"));
}

TEST_F(InternetReachabilityTest, AServerThatNeverAnswersTimesOutInsteadOfStallingTheStart) {
  const engine::NetworkReachability::Override online(true);
  // The true in the last field makes the server keep the request without answering; the request is
  // still counted when it arrives.
  server.SetHandler([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "", true}; });
  InternetReachability& reachability = Start(R"("_checkInterval": 0.5, "_retryAttempts": 1, "_timeout": 0.5)");
  reachability.Initialize();
  ASSERT_TRUE(StepUntil(World(), [&] { return server.RequestCount() == 1; }));
  // Two seconds of game time hold four polls at 0.5 s and are longer than the 0.5 s timeout. A
  // timeout on the game clock would have ended the probe by now.
  World().StepSeconds(2.0);
  EXPECT_FALSE(reachability.IsInitialized()) << "waiting for the answer, on the wall clock";
  EXPECT_EQ(server.RequestCount(), 1u) << "polls do not pile probes on a probe still waiting";
  // A timeout completes the first check just as an answer does: the system becomes initialized
  // while the belief stays offline.
  ASSERT_TRUE(StepUntil(World(), [&] { return reachability.IsInitialized(); }));
  EXPECT_FALSE(reachability.hasInternet);
  ASSERT_TRUE(StepUntil(World(), [&] { return World().Log().Contains("timed out after 0.5 s"); }));
}

TEST_F(InternetReachabilityTest, InitialisingAgainKeepsOneLoop) {
  const engine::NetworkReachability::Override offline(false);
  InternetReachability& reachability = Start(R"("_checkInterval": 3)");
  // Each round starts the polling again, so the loop of the round before has to end. Two loops
  // left running would give four announcements in the 7 s below instead of two.
  for (int i = 0; i < 3; ++i) {
    reachability.Reset();
    reachability.Initialize();
  }
  // Drops what the three initialisations announced at once, leaving only the later polls to count.
  announced.clear();
  World().StepSeconds(7.0);
  EXPECT_EQ(announced, (std::vector{false, false})) << "one loop's polls at 3 and 6 s, not three loops'";
}

TEST_F(InternetReachabilityTest, WithoutAttemptsOrWithoutAnAddressTheSystemStillReportsReady) {
  const engine::NetworkReachability::Override online(true);
  struct Case {
    const char* what;
    std::string settings;
    std::optional<std::string> link;
    const char* reason;
  };
  // The first case keeps the server's working address, so only the missing attempts hold the probe
  // back. The second has attempts to spend but an empty address.
  const Case cases[] = {
      {"no attempts", R"("_retryAttempts": 0)", std::nullopt, "no probe attempt is set"},
      {"no address", R"("_retryAttempts": 3)", "", "the probe failed: no probe address is set"},
  };
  for (const Case& probe : cases) {
    SCOPED_TRACE(probe.what);
    // Each case loads its own asset named Reachability and needs an empty announced list, so
    // neither may carry over from the case before.
    Renew();
    InternetReachability& reachability = Start(probe.settings, probe.link);
    reachability.Initialize();
    EXPECT_TRUE(reachability.IsInitialized()) << "at once";
    const std::string belief = std::string(": Internet reachability: offline (") + probe.reason + ")";
    // Being ready comes at once, but the reason may be logged some frames later, so it is waited
    // for.
    ASSERT_TRUE(StepUntil(World(), [&] { return World().Log().Contains(belief); }));
    EXPECT_FALSE(reachability.hasInternet);
    EXPECT_TRUE(announced.empty()) << "offline it was, offline it stays";
  }
  // Renew replaces the world but not the server, so this one count covers both cases.
  EXPECT_EQ(server.RequestCount(), 0u);
}

}  // namespace
