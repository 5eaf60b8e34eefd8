// The services against a server that misbehaves: slow answers, dropped connections, garbage and
// huge replies. Whatever it does, frames go on while a request waits, nothing crashes, and every
// queued write (documents, analytics events) reaches the server once it behaves again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/CloudPath.h"
#include "engine/platform/HttpCloudBackend.h"
#include "game/services/reachability/CountriesService.h"
#include "support/CloudServer.h"
#include "support/LoopbackServer.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace {

using engine::CloudOutcome;
using engine::CloudPath;
using engine::CloudResult;
using engine::Json;
using Manner = testing_support::LoopbackServer::Manner;
using testing_support::CloudServer;
using testing_support::LoopbackServer;
using testing_support::StepUntil;
using testing_support::TestData;
using testing_support::TestWorld;

// Sends requests to a loopback server in each manner of misbehaving and checks what the caller
// sees, first with the queueing cloud backend, then with the country lookup. Each table row pairs
// a manner with a text that labels the traces and, in the cloud test, the event names and
// documents too. The cloud test keeps one backend for all rows, so writes left over from one
// manner may still wait during the next. The lookup test makes a new server and world for each
// row.
struct Misbehaviour {
  const char* what;
  Manner manner;
};
constexpr Misbehaviour kMisbehaviours[] = {
    {"slow", Manner::Slow},
    {"dropped connections", Manner::Drops},
    {"garbage", Manner::Garbage},
    {"huge replies", Manner::Huge},
};

// Frames that ran while the server still held its answer back: a request that blocked the frame
// would have its answer by the end of the first one.
int FramesWhileWaiting(TestWorld& world, const std::function<bool()>& answered) {
  // The count stops at 30, so a caller reads 30 as no answer within the cap. A condition that
  // already holds gives 0, and one that comes true during the first frame gives 1.
  int frames = 0;
  while (!answered() && frames < 30) {
    world.StepFrames(1);
    ++frames;
  }
  return frames;
}

class HostileCloudServer : public testing::Test {
 protected:
  std::unique_ptr<engine::HttpCloudBackend> Open() {
    auto backend =
        std::make_unique<engine::HttpCloudBackend>(folder.path, engine::HttpCloudSettings{rest.server.Url("/"), 3.0f});
    // The fixture loads no reachability asset, so the backend is told by hand that the network is
    // there.
    backend->SetReachable(true);
    return backend;
  }
  // The names of the events the server took, each once however often it arrived.
  std::set<std::string> EventsReceived() {
    std::set<std::string> names;
    for (const std::string& line : rest.Received()) {
      // A received line is method, path and body parted by spaces, so the body begins after the
      // second space. Spaces further on, as in the name "slow 0", stay inside the body.
      const std::size_t body = line.find(' ', line.find(' ') + 1);
      // With exceptions switched off, a body that is not JSON gives a discarded value, which
      // is_object() then turns away. Without a second space, body + 1 wraps to 0 and the whole
      // line is parsed instead.
      const Json request = Json::parse(line.substr(body + 1), nullptr, false);
      if (line.starts_with("POST /v1/events ") && request.is_object()) names.insert(request["name"].get<std::string>());
    }
    return names;
  }

  // Declared first so that it is destroyed last, after the server and the world.
  testing_support::ScratchDataDirectory folder{"hostile-cloud"};
  CloudServer rest;
  TestWorld world;
};

TEST_F(HostileCloudServer, QueuedWritesOutliveEveryMisbehaviourAndArriveOnceItMends) {
  auto backend = Open();
  std::vector<CloudResult> signIn;
  backend->SignInAnonymously([&](const CloudResult& result) { signIn.push_back(result); });
  ASSERT_TRUE(StepUntil(world, [&] { return !signIn.empty(); }));
  ASSERT_EQ(signIn[0].outcome, CloudOutcome::Done) << "the writes meet the misbehaviour, not the sign-in";
  std::set<std::string> sent;
  std::vector<CloudResult> documentAnswers;
  for (const Misbehaviour& bad : kMisbehaviours) {
    SCOPED_TRACE(bad.what);
    rest.server.SetManner(bad.manner);
    // Taken before the writes, so that the wait below proves a new request went out under this
    // manner.
    const std::size_t requestsBefore = rest.server.RequestCount();
    for (int i = 0; i < 3; ++i) {
      // Manner and index together make each name unique, 12 in all, so the set at the end can tell
      // which event is missing.
      const std::string name = std::string(bad.what) + " " + std::to_string(i);
      backend->LogEvent(name, {{"i", i}});
      sent.insert(name);
    }
    backend->AddDocument(CloudPath::Of({"users", "user-1", "logs"}), {{"ev_type", bad.what}},
                         [&](const CloudResult& result) { documentAnswers.push_back(result); });
    ASSERT_TRUE(StepUntil(world, [&] { return rest.server.RequestCount() > requestsBefore; }));
    // Three events and one document make 4 queued writes, so a count below 4 means one was
    // settled. This needs Slow to be the first row: leftovers from an earlier manner would raise
    // the count.
    if (bad.manner == Manner::Slow) {
      EXPECT_GE(FramesWhileWaiting(world, [&] { return backend->QueuedCount() < 4; }), 30)
          << "frames go on while the server takes its time";
    }
    // Whatever the server made of them, the writes either reached it or wait in the outbox.
    StepUntil(
        world, [&] { return backend->QueuedCount() == 0; }, 2 * LoopbackServer::kSlowSeconds + 1);
  }
  rest.server.SetManner(Manner::Plain);
  // The manner is mended before the retry, or the retry would meet the huge replies of the last
  // row.
  backend->RetryQueued();
  ASSERT_TRUE(StepUntil(
      world, [&] { return backend->QueuedCount() == 0; }, 10));
  EXPECT_EQ(EventsReceived(), sent) << "every event reached the server";
  // One answer for each of the four documents: a write that took several attempts must still call
  // back only once.
  ASSERT_EQ(documentAnswers.size(), std::size(kMisbehaviours));
  for (const CloudResult& answer : documentAnswers) {
    EXPECT_EQ(answer.outcome, CloudOutcome::Done) << answer.error;
  }
  EXPECT_FALSE(world.Log().Contains("refused")) << "a write the server took is not reported as refused";
}

TEST(HostileGeolocationServer, TheLookupFailsQuietlyAndTheFramesGoOn) {
  for (const Misbehaviour& bad : kMisbehaviours) {
    SCOPED_TRACE(bad.what);
    // The reply itself is valid, so a failed lookup can only come from the manner laid over it.
    LoopbackServer server(LoopbackServer::Always(200, R"({"countryCode": "NO"})"));
    server.SetManner(bad.manner);
    TestWorld world;
    world
        .Load(TestData().Shared("shared/countries.json",
                                R"([{"name": "Countries", "type": "CountriesService", "_host": ")" + server.Host() +
                                    R"(", "_timeout": 3}])"))
        .Start();
    // The outer optional tells whether the callback ran, the inner one whether it brought a code.
    std::optional<std::optional<std::string>> answer;
    world.Assets()
        .Find<Brenvik::CountriesService>("Countries")
        ->GetCountryCode([&](const std::optional<std::string>& code) { answer = code; });
    // A failed lookup may end without a callback, so the log line counts as an end too; waiting
    // for the answer alone would run into the time limit.
    const auto ended = [&] { return answer.has_value() || world.Log().Contains("Country lookup failed"); };
    if (bad.manner == Manner::Slow) {
      EXPECT_GE(FramesWhileWaiting(world, ended), 30);
    }
    ASSERT_TRUE(StepUntil(world, ended, 5));
    if (bad.manner == Manner::Slow) {
      EXPECT_EQ(answer, std::optional<std::optional<std::string>>(std::string("NO"))) << "a slow answer still counts";
    } else {
      // The outer optional must be empty: the callback did not run at all, not even with an empty
      // code.
      EXPECT_FALSE(answer) << "nothing unusable reaches the game";
    }
  }
}

}  // namespace
