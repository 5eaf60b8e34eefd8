// The sign-in and the player's record through the services sequence, as the game wires them: on
// the embedded backend offline, and on the HTTP backend against a cloud server on 127.0.0.1.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/platform/EmbeddedCloudBackend.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WallClock.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/SystemsHandler.h"
#include "game/core/Variables.h"
#include "game/services/cloud/AuthSystem.h"
#include "game/services/cloud/CloudServices.h"
#include "game/services/cloud/RemoteLogSystem.h"
#include "support/CloudServer.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using Brenvik::CloudServices;
using Brenvik::RemoteLogSystem;
using Brenvik::Systems::Auth::AuthSystem;
using Brenvik::Systems::Core::Events::BoolEvent;
using Brenvik::Systems::Core::Events::SimpleEvent;
using Brenvik::Systems::Core::Handler::SystemsHandler;
using Brenvik::Systems::Core::ReactiveVariables::BoolVariable;
using Brenvik::Systems::Core::ReactiveVariables::IntVariable;
using engine::Json;
using testing_support::CloudServer;
using testing_support::LoopbackServer;
using testing_support::StepUntil;
using testing_support::TestData;
using testing_support::TestWorld;

// Builds the services from one JSON table, runs their sequence and follows the result through log
// lines, the embedded store, the analytics file or the requests a loopback server received. Wiring
// holds what a test may change, the backend and three addresses, and ServicesData pastes it into
// the table. StartServices then loads the world, starts it and runs the handler. The services go
// on working over later frames, so tests wait for a log line or a condition before they read any
// state. By default the addresses are empty and the fixture keeps the device offline.
struct Wiring {
  std::string backend = "Embedded";
  std::string baseUrl;
  std::string probe;
  std::string geolocationHost;
};

// The services of assets/shared/systems/Services.json and their sequence, with addresses of the
// test's choosing.
TestData ServicesData(const Wiring& wiring) {
  TestData data;
  // The wiring is pasted in unescaped, so it must hold no quotes or backslashes. The sequence is a
  // chain: the sign-in depends on reachability and the record on the sign-in. Level 2 and currency
  // 150 return in the records that the tests expect.
  data.Shared("shared/services.json", R"([
      {"name": "LevelEnd", "type": "BoolEvent"},
      {"name": "GameplayStart", "type": "SimpleEvent"},
      {"name": "AllServicesHandled", "type": "SimpleEvent"},
      {"name": "CurrentLevel", "type": "IntVariable", "val": 2},
      {"name": "Currency", "type": "IntVariable", "val": 150},
      {"name": "Authenticated", "type": "BoolVariable"},
      {"name": "LevelDestructibles", "type": "IntVariable"},
      {"name": "LevelDestroyed", "type": "IntVariable"},
      {"name": "Analytics", "type": "AnalyticsSink"},
      {"name": "InternetReachability", "type": "InternetReachability", "_link": ")" +
                                          wiring.probe + R"(", "_timeout": 2},
      {"name": "CountriesService", "type": "CountriesService", "_host": ")" +
                                          wiring.geolocationHost + R"(", "_timeout": 2},
      {"name": "CloudServices", "type": "CloudServices", "_backend": ")" +
                                          wiring.backend + R"(",
       "_baseUrl": ")" + wiring.baseUrl + R"(", "_requestTimeout": 2, "_retryInterval": 1,
       "_analytics": "Analytics", "_internetReachability": "InternetReachability"},
      {"name": "AuthSystem", "type": "AuthSystem", "_isCloudAuthenticated": "Authenticated", "_cloud": "CloudServices",
       "_gameAnalytics": "Analytics"},
      {"name": "RemoteLogSystem", "type": "RemoteLogSystem", "_countriesService": "CountriesService",
       "_levelVariable": "CurrentLevel", "_cashVariable": "Currency", "_authSystem": "AuthSystem",
       "_isCloudAuthenticated": "Authenticated", "_cloud": "CloudServices", "_onLevelEnd": "LevelEnd",
       "_onGameplayStart": "GameplayStart", "_destructibles": "LevelDestructibles", "_destroyed": "LevelDestroyed"},
      {"name": "ServicesSequence", "type": "SystemsHandlingSequence", "systemsToHandle": [
        {"system": "InternetReachability"},
        {"system": "AuthSystem", "dependentSystems": ["InternetReachability"]},
        {"system": "RemoteLogSystem", "dependentSystems": ["AuthSystem"]}]},
      {"name": "ServicesSystemsHandler", "type": "SystemsHandler", "_sequence": "ServicesSequence",
       "_onAllSystemsHandled": "AllServicesHandled"}
    ])")
      .Scene("Game", R"({"objects": [{"name": "App", "components": [{"type": "Dispatcher"}]}]})");
  return data;
}

class SignInAndRemoteLog : public testing::Test {
 protected:
  // A start of the game: the data, then the services sequence as the level handler runs it.
  static void StartServices(TestWorld& world, const Wiring& wiring = {}) {
    world.Load(ServicesData(wiring)).Start();
    RunServices(world);
  }
  // Kept apart from StartServices so that a test can run the sequence again in a world that is
  // already running.
  static void RunServices(TestWorld& world) { world.Assets().Find<SystemsHandler>("ServicesSystemsHandler")->Handle(); }
  // Searches the whole log, so a line from earlier also ends the wait. To wait for a second
  // occurrence, clear the log first or step frames instead.
  static bool WaitForLine(TestWorld& world, const std::string& line) {
    return StepUntil(world, [&] { return world.Log().Contains(line); });
  }
  // The result of the search is dereferenced directly, so name and type must match an entry of
  // ServicesData.
  template <class T>
  static T& Asset(TestWorld& world, const char* name) {
    return *world.Assets().Find<T>(name);
  }
  // The cast to a reference throws std::bad_cast for any other backend, so a test on the HTTP
  // backend looks at the server's requests instead.
  static const engine::ServicesDatabase& Store(TestWorld& world) {
    return dynamic_cast<engine::EmbeddedCloudBackend&>(*Asset<CloudServices>(world, "CloudServices").Backend())
        .Database();
  }
  // A document that does not exist becomes a null Json, so a comparison with the expected content
  // fails as a normal expectation.
  static Json Document(TestWorld& world, const std::string& path) {
    const std::optional<std::string> text = Store(world).Document(path);
    return text ? Json::parse(*text) : Json();
  }
  // Reads the user id at the time of the call, so the path is only complete after the sign-in.
  static std::string UserPath(TestWorld& world) { return "users/" + Asset<AuthSystem>(world, "AuthSystem").UserId(); }

  // Worlds started one after another in a test share this directory, which lets the second find
  // the user of the first. It must stay above dataDir, which refers to its path.
  const testing_support::ScratchDataDirectory scratch{"services"};
  const fs::path& dataDir = scratch.path;
  const engine::NetworkReachability::Override noNetwork{false};
};

TEST_F(SignInAndRemoteLog, AFirstStartOfflineSignsInOnTheEmbeddedServicesAndWritesTheRecord) {
  TestWorld world;
  StartServices(world);
  // The record is written after the sign-in, so once this line is there the user, the flag and the
  // earlier log lines can be checked without more waiting.
  ASSERT_TRUE(WaitForLine(world, ": User data update completed."));
  const AuthSystem& auth = Asset<AuthSystem>(world, "AuthSystem");
  EXPECT_FALSE(auth.UserId().empty());
  EXPECT_TRUE(Asset<BoolVariable>(world, "Authenticated").Value());
  // The country is null because the default wiring gives the lookup no host.
  EXPECT_EQ(Document(world, UserPath(world)), Json::parse(R"({"data": {"level": 2, "cash": 150, "country": null}})"));
  EXPECT_TRUE(world.Log().Contains(": AuthStateChanged: Logged IN!"));
  EXPECT_TRUE(world.Log().Contains(": User signed in successfully:  (" + auth.UserId() + ")"));
  EXPECT_TRUE(world.Log().Contains(": Internet reachability: offline (the device has no network)"));
  // The event may be raised some frames after the record is written, so it is waited for. The
  // count of 1 also rules out a second raise.
  EXPECT_TRUE(StepUntil(world, [&] { return Asset<SimpleEvent>(world, "AllServicesHandled").TimesRaised() == 1; }));
}

TEST_F(SignInAndRemoteLog, TheRecordFollowsTheLevelAndTheNextStartKeepsTheUser) {
  // Lives outside the block so that the id can be compared after the first world is gone.
  std::string userId;
  {
    TestWorld world;
    StartServices(world);
    ASSERT_TRUE(WaitForLine(world, ": User data update completed."));
    userId = Asset<AuthSystem>(world, "AuthSystem").UserId();
    Asset<IntVariable>(world, "Currency").SetValue(900);
    Asset<IntVariable>(world, "CurrentLevel").SetValue(3);
    // The stored record is brought up to date by the running frames, with no call from the test;
    // both variables change before the first of them.
    world.StepFrames(2);
    EXPECT_EQ(Document(world, UserPath(world))["data"]["level"], 3);
    EXPECT_EQ(Document(world, UserPath(world))["data"]["cash"], 900);
  }
  TestWorld world;
  StartServices(world);
  ASSERT_TRUE(WaitForLine(world, ": AuthStateChanged: Logged IN!"));
  EXPECT_EQ(Asset<AuthSystem>(world, "AuthSystem").UserId(), userId);
  // Gives a mistaken second sign-in a few frames to show up in the log before its absence is
  // checked.
  world.StepFrames(3);
  EXPECT_FALSE(world.Log().Contains("User signed in successfully")) << "kept, not signed in anew";
}

TEST_F(SignInAndRemoteLog, ANotificationForTheSameUserStartsNoSignInLoop) {
  TestWorld world;
  StartServices(world);
  ASSERT_TRUE(WaitForLine(world, ": User data update completed."));
  AuthSystem& auth = Asset<AuthSystem>(world, "AuthSystem");
  // The start itself logged a sign-in, which would fail the checks below if it stayed in the log.
  world.Log().Clear();
  // Each round sends a notification without a change of user and runs the whole sequence again,
  // then leaves half a second for a loop to show itself.
  for (int i = 0; i < 3; ++i) {
    auth.AuthStateChanged();
    RunServices(world);
    world.StepSeconds(0.5);
  }
  EXPECT_FALSE(world.Log().Contains("Logged IN!"));
  EXPECT_FALSE(world.Log().Contains("User signed in successfully"));
  // Nothing but Logout is called here, so the new sign-in has to follow from it. The checks above
  // showed the log free of the line, so the wait can only find a new one.
  auth.Logout();
  ASSERT_TRUE(WaitForLine(world, ": AuthStateChanged: Logged IN!")) << "signed out, then the same user again";
  EXPECT_TRUE(world.Log().Contains(": AuthStateChanged: Logged OUT!"));
  EXPECT_TRUE(Asset<BoolVariable>(world, "Authenticated").Value());
}

TEST_F(SignInAndRemoteLog, EveryLevelEndAddsALogWithItsDurationAndDestruction) {
  // Fixes the wall clock for the timestamps only; the level duration still grows with the stepped
  // game time.
  const engine::WallClock::Fixed fixed(*engine::WallClock::FromIso8601("2025-01-31T13:05:09Z"));
  TestWorld world;
  StartServices(world);
  ASSERT_TRUE(WaitForLine(world, ": User data update completed."));
  // Starts the measured time of the level, so the 2 s stepped next become its duration.
  Asset<SimpleEvent>(world, "GameplayStart").Invoke();
  world.StepSeconds(2.0);
  // Three of four destroyed make the 75 percent expected below. Both counts must be set before the
  // level end, which reads them.
  Asset<IntVariable>(world, "LevelDestructibles").SetValue(4);
  Asset<IntVariable>(world, "LevelDestroyed").SetValue(3);
  Asset<BoolEvent>(world, "LevelEnd").Invoke(true);
  ASSERT_TRUE(WaitForLine(world, ": Log update completed."));
  // The line awaited above is already in the log and would end a second wait at once, so frames
  // are stepped instead.
  Asset<BoolEvent>(world, "LevelEnd").Invoke(false);
  world.StepFrames(2);

  const std::vector<std::string> logs = Store(world).DocumentsIn(UserPath(world) + "/logs");
  ASSERT_EQ(logs.size(), 2u);
  std::vector<Json> documents;
  for (const std::string& path : logs) documents.push_back(Document(world, path));
  // Puts the documents in a known order, whatever order the store lists them in. Descending by
  // type, "level_won" comes before "level_failed".
  std::sort(documents.begin(), documents.end(),
            [](const Json& a, const Json& b) { return a["ev_type"] > b["ev_type"]; });
  const Json& won = documents[0];
  EXPECT_EQ(won["ev_type"], "level_won");
  EXPECT_EQ(won["level"], 2.0);
  // The tolerance leaves room for time that advances in frames.
  EXPECT_NEAR(won["level_duration"].get<double>(), 2.0, 0.02);
  EXPECT_EQ(won["timestamp"], "2025-01-31T13:05:09Z");
  EXPECT_EQ(won["destruction_percentage"], 75.0);
  // Checks the order of the fields as well as their values: the parsed Json keeps the order of the
  // text. Sorted by name, "destruction_percentage" would come first, not last.
  std::vector<std::string> order;
  for (const auto& [key, value] : won.items()) order.push_back(key);
  EXPECT_EQ(order,
            (std::vector<std::string>{"ev_type", "level", "level_duration", "timestamp", "destruction_percentage"}));
  EXPECT_EQ(documents[1]["ev_type"], "level_failed");
  EXPECT_EQ(documents[1]["destruction_percentage"], 0.0) << "the counts start again after a level end";
  // The level end itself sets the count back, so the failed level right after it does not inherit
  // the three destroyed.
  EXPECT_EQ(Asset<IntVariable>(world, "LevelDestroyed").Value(), 0);

  // Read while the world is still alive, so the events must be in the file by now and not only
  // after shutdown.
  std::ifstream analytics(dataDir / "analytics.jsonl");
  std::string line;
  std::optional<Json> event;
  // The file holds one JSON object on each line, with other events among them, so the loop picks
  // out the won level.
  while (std::getline(analytics, line)) {
    if (Json::parse(line)["event"] == "level_won") event = Json::parse(line);
  }
  ASSERT_TRUE(event);
  EXPECT_EQ((*event)["user"], Asset<AuthSystem>(world, "AuthSystem").UserId());
  EXPECT_EQ((*event)["params"]["destruction_percentage"], 75.0);
  // Analytics writes the same moment with a space and no Z, unlike the ISO form in the document.
  EXPECT_EQ((*event)["params"]["timestamp"], "2025-01-31 13:05:09");
}

TEST_F(SignInAndRemoteLog, TheCountryReachesTheRecordWhenTheLookupAnswers) {
  LoopbackServer geolocation(LoopbackServer::Always(200, R"({"countryCode": "NO"})"));
  TestWorld world;
  Wiring wiring;
  wiring.geolocationHost = geolocation.Host();
  StartServices(world, wiring);
  // The record can be written with a null country before the lookup answers, so the wait is for
  // the code in the document and not for a log line. The path is built anew at each check because
  // the user id appears only during the wait, and a missing document counts as empty text.
  ASSERT_TRUE(StepUntil(
      world, [&] { return Store(world).Document(UserPath(world)).value_or("").find("\"NO\"") != std::string::npos; }));
  EXPECT_EQ(Asset<RemoteLogSystem>(world, "RemoteLogSystem").CountryCode(), "NO");
  EXPECT_TRUE(world.Log().Contains("Country = NO"));
}

TEST_F(SignInAndRemoteLog, OnTheHttpBackendOfflineThereIsNoSignInAndOnlineTheRecordArrives) {
  // Both servers are declared before the world, so they outlive the services that talk to them.
  CloudServer cloud;
  LoopbackServer probe(LoopbackServer::Always(200));
  // The order is that of the fields in Wiring: backend, base address, probe, geolocation host. The
  // empty host keeps the country null in the record expected below.
  const Wiring wiring{"Http", cloud.server.Url(), probe.Url("/probe"), ""};
  TestWorld world;
  StartServices(world, wiring);
  ASSERT_TRUE(StepUntil(world, [&] { return Asset<SimpleEvent>(world, "AllServicesHandled").TimesRaised() == 1; }))
      << "offline, every system still reports";
  // Gives a mistaken sign-in or probe half a second to happen before the zeros are checked.
  world.StepSeconds(0.5);
  EXPECT_EQ(cloud.SignIns(), 0);
  EXPECT_FALSE(Asset<BoolVariable>(world, "Authenticated").Value());
  EXPECT_EQ(probe.RequestCount(), 0u);

  // Takes over from the fixture's offline override for the rest of the test.
  const engine::NetworkReachability::Override online(true);
  // Moves the game clock on so that the next reachability poll comes due and sees the network.
  world.StepSeconds(3.0);
  ASSERT_TRUE(StepUntil(world, [&] {
    return Asset<Tumbix3D::Reachability::InternetReachability>(world, "InternetReachability").hasInternet;
  }));
  // The first run of the sequence ended without a user, so it is run again now that the belief is
  // online.
  RunServices(world);
  // Compared as a whole line, so method, path, field order and the lack of spaces all count.
  const std::string record = R"(PUT /v1/users/user-1 {"data":{"level":2,"cash":150,"country":null}})";
  ASSERT_TRUE(StepUntil(world, [&] {
    // Begin and end must come from the same list, so each check works on one copy.
    const std::vector<std::string> received = cloud.Received();
    return std::find(received.begin(), received.end(), record) != received.end();
  }));
  EXPECT_EQ(cloud.SignIns(), 1);
  // Only the beginning is compared, up to the user id. That id is null because the event was
  // logged before there was a user.
  EXPECT_TRUE(cloud.Received()[0].starts_with(R"(POST /v1/events {"name":"login","params":{},"userId":null,)"))
      << "the login event of the offline start was kept and went first";
}

TEST(CloudServicesSettings, TheHttpBackendWantsAnHttpsAddressAndTheReachability) {
  // Each row breaks one rule and keeps the other, so that exactly one error comes up. A plain http
  // address and an empty one get the same message; the third row has a good address but no
  // reachability.
  const struct {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"("_baseUrl": "http://cloud.example", "_internetReachability": "Reachability")", "\"_baseUrl\" of https://"},
      {R"("_baseUrl": "", "_internetReachability": "Reachability")", "\"_baseUrl\" of https://"},
      {R"("_baseUrl": "https://cloud.example")", "needs \"_internetReachability\""},
  };
  for (const auto& settings : cases) {
    SCOPED_TRACE(settings.fields);
    TestWorld world;
    TestData data;
    data.Shared("shared/cloud.json", std::string(R"([{"name": "Analytics", "type": "AnalyticsSink"},
        {"name": "Reachability", "type": "InternetReachability"},
        {"name": "Cloud", "type": "CloudServices", "_backend": "Http", "_analytics": "Analytics", )") +
                                         settings.fields + "}]");
    // The settings are checked while loading, so the world is never started.
    const auto errors = world.TryLoad(data);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(std::string(errors[0].what()).find(settings.error), std::string::npos) << errors[0].what();
  }
}

}  // namespace
