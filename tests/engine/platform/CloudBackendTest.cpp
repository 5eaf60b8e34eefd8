// The cloud backends: the embedded one on the data folder, the HTTP one against a server on
// 127.0.0.1 that speaks the REST protocol of docs/services.md, with the server down in between.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/platform/CloudPath.h"
#include "engine/platform/EmbeddedCloudBackend.h"
#include "engine/platform/HttpCloudBackend.h"
#include "engine/platform/WholeFile.h"
#include "support/CloudServer.h"
#include "support/ScratchDataDirectory.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

using engine::CloudOutcome;
using engine::CloudPath;
using engine::CloudResult;
using engine::Json;
using testing_support::CloudServer;
using testing_support::StepUntil;
using testing_support::TestWorld;

// What the answers of one backend said, in order.
struct Answers {
  std::vector<CloudResult> results;
  // The callback holds a pointer to this object, so the Answers must stay where it is until the
  // backend has given its last answer.
  engine::CloudCallback Record() {
    return [this](const CloudResult& result) { results.push_back(result); };
  }
  std::vector<CloudOutcome> Outcomes() const {
    std::vector<CloudOutcome> outcomes;
    for (const CloudResult& result : results) outcomes.push_back(result.outcome);
    return outcomes;
  }
};

// Letters, digits, '_' and '-' pass, up to 128 characters. A name with a separator, a percent
// sign, a control character or a non-ASCII letter is refused, so a path has exactly the parts it
// was built from.
TEST(CloudPath, OnlyPlainNamesMakeAPath) {
  EXPECT_EQ(CloudPath::Of({"users", "Ab3_x-9"}).Child("logs").Text(), "users/Ab3_x-9/logs");
  EXPECT_TRUE(CloudPath::IsValidName(std::string(128, 'a')));
  const std::string bad[] = {"", "..", "a/b", "a b", "a%2F", "é", "a?b=c", "a\nb", std::string(129, 'a')};
  for (const std::string& name : bad) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(CloudPath::IsValidName(name));
    EXPECT_THROW(CloudPath::Of({"users", name}), std::invalid_argument);
  }
  EXPECT_EQ(engine::UrlEncode("a b/c?"), "a%20b%2Fc%3F");
}

// Opens embedded backends on one scratch folder. A test may call Open again after dropping the
// first backend, which stands for the next run of the game on the same data. Analytics events are
// collected in events through the writer handed to the backend.
class EmbeddedBackend : public testing::Test {
 protected:
  EmbeddedBackend() : folder("embedded-cloud") {}
  std::unique_ptr<engine::EmbeddedCloudBackend> Open() {
    return std::make_unique<engine::EmbeddedCloudBackend>(folder.path,
                                                          [this](const std::string& name, const Json& parameters) {
                                                            events.push_back({name, parameters});
                                                          });
  }

  testing_support::ScratchDataDirectory folder;
  TestWorld world;
  std::vector<std::pair<std::string, Json>> events;
};

TEST_F(EmbeddedBackend, SigningInMakesOneUserWhoStaysSignedInAcrossRuns) {
  // Kept outside the block, because the first backend has to be gone before the second one opens
  // the same folder.
  std::string id;
  {
    auto backend = Open();
    int announced = 0;
    backend->authStateChanged.Add(engine::Callback<>::Function([&] { ++announced; }));
    EXPECT_FALSE(backend->CurrentUser()) << "a new installation has nobody signed in";
    Answers answers;
    backend->SignInAnonymously(answers.Record());
    EXPECT_TRUE(answers.results.empty()) << "the answer never comes inside the call";
    // Answers are delivered while frames run, so a step is needed before they can be checked.
    world.StepFrames(1);
    ASSERT_TRUE(backend->CurrentUser());
    id = backend->CurrentUser()->id;
    EXPECT_TRUE(CloudPath::IsValidName(id));
    EXPECT_EQ(announced, 1);
    backend->SignInAnonymously(answers.Record());
    world.StepFrames(1);
    EXPECT_EQ(answers.Outcomes(), (std::vector{CloudOutcome::Done, CloudOutcome::Done}));
    EXPECT_EQ(announced, 1) << "signing in as the same user again announces nothing";
  }
  auto again = Open();
  ASSERT_TRUE(again->CurrentUser()) << "still signed in at the next start";
  EXPECT_EQ(again->CurrentUser()->id, id);
  again->SignOut();
  EXPECT_FALSE(again->CurrentUser());
  again->SignInAnonymously(nullptr);
  // No frame has run since the call: the user is set at once, and only the answer waits. A null
  // callback is accepted.
  ASSERT_TRUE(again->CurrentUser());
  EXPECT_EQ(again->CurrentUser()->id, id) << "the installation's anonymous user is always the same";
}

TEST_F(EmbeddedBackend, TheInstallIdIsPrivateAndNeverTheUserId) {
  auto backend = Open();
  backend->SignInAnonymously(nullptr);
  const fs::path file = folder.path / "install-id";
  std::string installId = engine::ReadWholeFile(file);
  // Drops the byte that follows the 64 digits in the file.
  installId.pop_back();
  EXPECT_EQ(installId.size(), 64u);
  EXPECT_EQ(installId.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Masked to the permission bits, the mode must be exactly read and write for the owner, with
  // nothing for the group or others.
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_NE(backend->CurrentUser()->id.find_first_of("0123456789abcdef"), std::string::npos);
  // Looks for the whole user id inside the install id, so an id that is merely a piece of it fails
  // as well.
  EXPECT_EQ(installId.find(backend->CurrentUser()->id), std::string::npos);
}

TEST_F(EmbeddedBackend, AnInstallIdFileThatHoldsNoIdIsReplacedByANewOne) {
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // backend opens.
  std::ofstream(folder.path / "install-id") << "not an id";
  auto backend = Open();
  std::string installId = engine::ReadWholeFile(folder.path / "install-id");
  // 64 digits and one trailing byte.
  EXPECT_EQ(installId.size(), 65u);
  EXPECT_TRUE(world.Log().Contains("does not hold an install id"));
  // The warning may say that the file is wrong but must not quote what it held.
  EXPECT_FALSE(world.Log().Contains("not an id"));
}

TEST_F(EmbeddedBackend, SetReplacesADocumentAndAddMakesANewOneEachTime) {
  auto backend = Open();
  const CloudPath user = CloudPath::Of({"users", "u1"});
  Answers answers;
  // Both calls write the same path, so the second replaces the first whole. The four answers come
  // together with the next frame.
  backend->SetDocument(user, {{"data", {{"level", 1}}}}, answers.Record());
  backend->SetDocument(user, {{"data", {{"level", 2}}}}, answers.Record());
  backend->AddDocument(user.Child("logs"), {{"ev_type", "a"}}, answers.Record());
  backend->AddDocument(user.Child("logs"), {{"ev_type", "b"}}, answers.Record());
  world.StepFrames(1);
  EXPECT_EQ(answers.Outcomes(), std::vector<CloudOutcome>(4, CloudOutcome::Done));
  EXPECT_EQ(backend->Database().Document("users/u1"), R"({"data":{"level":2}})");
  const std::vector<std::string> logs = backend->Database().DocumentsIn("users/u1/logs");
  ASSERT_EQ(logs.size(), 2u);
  EXPECT_NE(logs[0], logs[1]);
  // A collection lists only its direct documents: users/u1/logs is a collection of its own further
  // down.
  EXPECT_EQ(backend->Database().DocumentsIn("users"), std::vector<std::string>{"users/u1"})
      << "the logs are below the user, not beside it";
}

TEST_F(EmbeddedBackend, AnalyticsGoToTheWriterWhileCollectionIsOn) {
  auto backend = Open();
  backend->LogEvent("login", Json::object());
  backend->SetAnalyticsCollectionEnabled(false);
  // An event logged while collection is off is lost, not held back: switching it on again brings
  // only the later event, two in all.
  backend->LogEvent("dropped", Json::object());
  backend->SetAnalyticsCollectionEnabled(true);
  backend->LogEvent("level_won", {{"level", 3}});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].first, "login");
  EXPECT_EQ(events[1].second, (Json{{"level", 3}}));
}

// Runs HTTP backends against a local test server, with one scratch folder for each test. Open
// returns a backend that is already marked reachable, and SignIn runs frames until the server's
// answer has arrived.
class HttpBackend : public testing::Test {
 protected:
  HttpBackend() : folder("http-cloud") {}
  std::unique_ptr<engine::HttpCloudBackend> Open() {
    auto backend =
        std::make_unique<engine::HttpCloudBackend>(folder.path, engine::HttpCloudSettings{rest.server.Url("/"), 2.0f});
    backend->SetReachable(true);
    return backend;
  }
  bool SignIn(engine::HttpCloudBackend& backend) {
    Answers answers;
    backend.SignInAnonymously(answers.Record());
    // False both when no answer arrives in time and when the answer is not Done.
    return StepUntil(world, [&] { return !answers.results.empty(); }) &&
           answers.results[0].outcome == CloudOutcome::Done;
  }

  testing_support::ScratchDataDirectory folder;
  CloudServer rest;
  TestWorld world;
};

TEST_F(HttpBackend, SignsInAndWritesWithTheSessionToken) {
  auto backend = Open();
  ASSERT_TRUE(SignIn(*backend));
  ASSERT_TRUE(backend->CurrentUser());
  EXPECT_EQ(backend->CurrentUser()->id, "user-1");
  Answers answers;
  const CloudPath user = CloudPath::Of({"users", "user-1"});
  backend->SetDocument(user, {{"data", {{"level", 1}}}}, answers.Record());
  backend->AddDocument(user.Child("logs"), {{"ev_type", "level_won"}}, answers.Record());
  backend->LogEvent("login", Json::object());
  // LogEvent has no callback, so two answers alone would not prove that the event has gone out;
  // the empty queue does.
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 2 && backend->QueuedCount() == 0; }));
  const std::vector<std::string> received = rest.Received();
  // The sign-in is not in this list, which holds the three later requests in the order they were
  // made.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], R"(PUT /v1/users/user-1 {"data":{"level":1}})");
  EXPECT_EQ(received[1], R"(POST /v1/users/user-1/logs {"ev_type":"level_won"})");
  // Compared only up to the time, which differs from run to run.
  EXPECT_TRUE(received[2].starts_with(R"(POST /v1/events {"name":"login","params":{},"userId":"user-1","time":")"))
      << received[2];
  EXPECT_EQ(answers.Outcomes(), (std::vector{CloudOutcome::Done, CloudOutcome::Done}));
  rest.Change([](CloudServer& server) {
    // The first two requests carry different keys of 32 characters each.
    EXPECT_NE(server.keys[0], server.keys[1]);
    EXPECT_EQ(server.keys[0].size(), 32u);
  });
}

TEST_F(HttpBackend, WritesMadeWhileTheServerIsDownArriveInOrderOnceItIsBack) {
  auto backend = Open();
  ASSERT_TRUE(SignIn(*backend));
  const CloudPath user = CloudPath::Of({"users", "user-1"});
  Answers answers;
  backend->SetDocument(user, {{"data", {{"level", 1}}}}, answers.Record());
  // Waits for this answer before the server stops, so exactly one write has got through and the
  // next two find it down.
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 1; }));

  rest.server.Stop();
  backend->SetDocument(user, {{"data", {{"level", 2}}}}, answers.Record());
  backend->AddDocument(user.Child("logs"), {{"ev_type", "level_failed"}}, answers.Record());
  // A write that cannot be delivered is answered too, with Queued, and its callback is kept for
  // later.
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 3; }));
  EXPECT_EQ(answers.Outcomes(), (std::vector{CloudOutcome::Done, CloudOutcome::Queued, CloudOutcome::Queued}));
  EXPECT_EQ(backend->QueuedCount(), 2u);
  backend->RetryQueued();
  world.StepFrames(5);
  EXPECT_EQ(backend->QueuedCount(), 2u) << "still down: still queued";

  rest.server.Restart();
  backend->RetryQueued();
  // A queued write answers twice, first Queued and then Done, which makes 1 + 2 + 2 = 5 results.
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 5; }));
  EXPECT_EQ(answers.Outcomes().back(), CloudOutcome::Done);
  const std::vector<std::string> received = rest.Received();
  // Three requests in all: nothing was sent twice, and the document still comes before the log
  // entry that followed it.
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[1], R"(PUT /v1/users/user-1 {"data":{"level":2}})");
  EXPECT_EQ(received[2], R"(POST /v1/users/user-1/logs {"ev_type":"level_failed"})");
  EXPECT_EQ(backend->QueuedCount(), 0u);
}

TEST_F(HttpBackend, NothingGoesOutWhileUnreachableAndAQueueOutlivesTheRun) {
  {
    auto backend = Open();
    ASSERT_TRUE(SignIn(*backend));
    backend->SetReachable(false);
    Answers answers;
    // The write is answered Queued and kept in the data folder, since the backend that took it is
    // destroyed at the end of this block.
    backend->SetDocument(CloudPath::Of({"users", "user-1"}), {{"data", {{"level", 7}}}}, answers.Record());
    world.StepFrames(3);
    EXPECT_EQ(answers.Outcomes(), std::vector{CloudOutcome::Queued});
    EXPECT_TRUE(rest.Received().empty());
  }
  auto next = Open();
  // Known straight from the folder, before any frame has run or any reply has come.
  EXPECT_EQ(next->CurrentUser()->id, "user-1") << "the user is kept; the token is not";
  next->SetReachable(true);
  ASSERT_TRUE(StepUntil(world, [&] { return rest.Received().size() == 1; }));
  EXPECT_EQ(rest.SignIns(), 2) << "a fresh sign-in for a fresh token, before the queued write";
  EXPECT_EQ(rest.Received()[0], R"(PUT /v1/users/user-1 {"data":{"level":7}})");
}

TEST_F(HttpBackend, AnExpiredSessionSignsInAgainAndARefusedRequestIsDropped) {
  auto backend = Open();
  ASSERT_TRUE(SignIn(*backend));
  // The server now expects another token than the one the backend holds. The write is refused, the
  // backend signs in again and repeats it, and the caller sees a single Done.
  rest.Change([](CloudServer& server) { server.token = "session-2"; });
  Answers answers;
  const CloudPath user = CloudPath::Of({"users", "user-1"});
  backend->SetDocument(user, {{"data", {{"level", 1}}}}, answers.Record());
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 1; }));
  EXPECT_EQ(answers.results[0].outcome, CloudOutcome::Done);
  EXPECT_EQ(rest.SignIns(), 2);

  // The next two requests get these statuses in turn. A 400 is final, so level 2 is dropped; a 503
  // may pass, so level 3 stays queued and the retry delivers it.
  rest.Change([](CloudServer& server) { server.failWith = {400, 503}; });
  backend->SetDocument(user, {{"data", {{"level", 2}}}}, answers.Record());
  backend->SetDocument(user, {{"data", {{"level", 3}}}}, answers.Record());
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 3; }));
  EXPECT_EQ(answers.results[1].outcome, CloudOutcome::Failed);
  EXPECT_EQ(answers.results[1].error, "HTTP status 400");
  EXPECT_EQ(answers.results[2].outcome, CloudOutcome::Queued) << "a 503 keeps it";
  backend->RetryQueued();
  ASSERT_TRUE(StepUntil(world, [&] { return answers.results.size() == 4; }));
  EXPECT_EQ(answers.results[3].outcome, CloudOutcome::Done);
  EXPECT_EQ(backend->QueuedCount(), 0u);
  EXPECT_EQ(rest.Received().back(), R"(PUT /v1/users/user-1 {"data":{"level":3}})");
}

// Each reply lacks something the backend needs: an id that is a valid path name, a token that fits
// on one header line, both of them as strings, or readable JSON at all. The \r\n stands in a raw
// string, so it is JSON decoding that turns it into real line breaks. The last reply nests 100000
// arrays and must end as an ordinary failure.
TEST_F(HttpBackend, ASignInReplyWithoutAUsableIdOrTokenSignsNobodyIn) {
  const std::string replies[] = {
      R"({"userId": "../admin", "token": "t"})",
      R"({"userId": "user-1", "token": "a\r\nX-Injected: 1"})",
      R"({"userId": "user-1"})",
      R"({"userId": 42, "token": "t"})",
      "not json",
      std::string(100000, '[') + std::string(100000, ']'),
  };
  // One backend takes all the replies, so a failed sign-in must not leave a user behind for the
  // next round either.
  auto backend = Open();
  for (const std::string& reply : replies) {
    SCOPED_TRACE(reply.substr(0, 40));
    rest.Change([&](CloudServer& server) { server.signInReply = reply; });
    Answers answers;
    backend->SignInAnonymously(answers.Record());
    ASSERT_TRUE(StepUntil(world, [&] { return !answers.results.empty(); }));
    EXPECT_EQ(answers.results[0].outcome, CloudOutcome::Failed);
    EXPECT_FALSE(backend->CurrentUser());
  }
}

TEST(HttpBackendSettings, TheInstallIdTravelsInPlainHttpOnlyOnThisMachine) {
  // With https any host will do; with plain http only the loopback hosts pass. A private network
  // address is still another machine and is refused, as are other schemes and text without a
  // scheme.
  for (const char* url : {"https://cloud.example", "https://cloud.example:8443/api/", "http://127.0.0.1:8080",
                          "http://localhost/", "http://[::1]:9000"}) {
    EXPECT_TRUE(engine::HttpCloudBackend::IsAcceptableBaseUrl(url)) << url;
  }
  for (const char* url : {"http://cloud.example", "http://10.0.0.1", "ftp://127.0.0.1/", "file:///tmp", "", "cloud"}) {
    EXPECT_FALSE(engine::HttpCloudBackend::IsAcceptableBaseUrl(url)) << url;
  }
  const testing_support::ScratchDataDirectory folder("http-cloud-settings");
  TestWorld world;
  // The constructor applies the same rule, so a backend with a refused address never comes into
  // being.
  EXPECT_THROW(engine::HttpCloudBackend(folder.path, {"http://cloud.example", 1.0f}), std::invalid_argument);
}

}  // namespace
