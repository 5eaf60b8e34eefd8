// Web requests against a server on 127.0.0.1: replies, every way a request fails, the pump's
// callbacks and what happens to requests that go, or outlive the world.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/WebRequest.h"
#include "engine/platform/WebRequestModule.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

using engine::HttpMethod;
using engine::WebRequest;
using engine::WebRequestOptions;
using testing_support::LoopbackServer;
using testing_support::StepUntil;
using testing_support::TestWorld;

// Sets the time limit alone and leaves the other options at their defaults.
WebRequestOptions Timeout(float seconds) {
  WebRequestOptions options;
  options.timeoutSeconds = seconds;
  return options;
}

// The world is a member, so it exists before a test sends anything and outlives the requests held
// as locals in the test body. Sending without a world throws.
class WebRequestTest : public testing::Test {
 protected:
  // Sends and steps frames until the request is done.
  std::unique_ptr<WebRequest> Finished(HttpMethod method, const std::string& url, std::string body = {},
                                       WebRequestOptions options = Timeout(2.0f)) {
    auto request = WebRequest::Send(method, url, std::move(body), std::move(options));
    // An EXPECT, because ASSERT macros need a function that returns void. A request that never
    // finishes is therefore reported here and still returned to the caller.
    EXPECT_TRUE(StepUntil(world, [&] { return request->IsDone(); })) << url;
    return request;
  }

  TestWorld world;
};

TEST_F(WebRequestTest, AGetReadsTheReplyAndItsStatus) {
  LoopbackServer server(LoopbackServer::Always(200, R"({"ok":true})"));
  const auto request = Finished(HttpMethod::Get, server.Url("/probe"));
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Status(), 200);
  EXPECT_EQ(request->Text(), R"({"ok":true})");
  ASSERT_EQ(server.RequestCount(), 1u);
  EXPECT_EQ(server.Requests()[0].method, "GET");
  EXPECT_EQ(server.Requests()[0].path, "/probe");
}

TEST_F(WebRequestTest, PutAndPostCarryTheirBodyTypeAndHeaders) {
  LoopbackServer server(LoopbackServer::Always(204));
  WebRequestOptions options = Timeout(2.0f);
  options.headers = {"Authorization: Bearer abc"};
  // The returned requests are dropped at once, since they are already finished and only what the
  // server recorded matters here. The options are copied into the call and stay usable.
  Finished(HttpMethod::Put, server.Url("/v1/users/u1"), R"({"a":1})", options);
  Finished(HttpMethod::Post, server.Url("/v1/events"), R"({"b":2})");
  const auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].method, "PUT");
  EXPECT_EQ(requests[0].body, R"({"a":1})");
  // The test sets no content type, so this value is the default for a request with a body.
  EXPECT_EQ(requests[0].headers.at("Content-Type"), "application/json");
  EXPECT_EQ(requests[0].headers.at("Authorization"), "Bearer abc");
  EXPECT_EQ(requests[1].method, "POST");
  EXPECT_EQ(requests[1].body, R"({"b":2})");
}

TEST_F(WebRequestTest, EveryKindOfFailureIsAnErrorThatSaysWhy) {
  // The last field of a reply, when true, makes the server hold the connection without answering.
  // Any path not named here, such as /hang, ends up there.
  LoopbackServer server([](const LoopbackServer::Request& request) {
    if (request.path == "/error") return LoopbackServer::Reply{500, "broken", false};
    if (request.path == "/missing") return LoopbackServer::Reply{404, "", false};
    if (request.path == "/large") return LoopbackServer::Reply{200, std::string(5000, 'x'), false};
    return LoopbackServer::Reply{200, "", true};
  });
  LoopbackServer stopped(LoopbackServer::Always(200));
  // The address of a stopped server can still be built, but nothing listens on it any more, which
  // gives a refused connection without relying on an arbitrary port.
  stopped.Stop();
  WebRequestOptions small = Timeout(2.0f);
  small.maxReplyBytes = 1000;
  WebRequestOptions badHeader = Timeout(2.0f);
  badHeader.headers = {"X-Evil: a\r\nInjected: b"};
  // The error column is a part of the expected message, not all of it. The status column is 0 when
  // no reply came in. The reply past the cap still has status 200, because the status arrives
  // before the body that grows too large: 5000 bytes against a cap of 1000.
  const struct Case {
    const char* what;
    std::string url;
    WebRequestOptions options;
    const char* error;
    long status;
  } cases[] = {
      {"an error status", server.Url("/error"), Timeout(2.0f), "HTTP status 500", 500},
      {"a missing page", server.Url("/missing"), Timeout(2.0f), "HTTP status 404", 404},
      {"a reply past the cap", server.Url("/large"), small, "larger than 1000 bytes", 200},
      {"a server that never answers", server.Url("/hang"), Timeout(0.2f), "timed out after 0.2 s", 0},
      {"a refused connection", stopped.Url("/"), Timeout(2.0f), "", 0},
      {"another scheme", "ftp://127.0.0.1/file", Timeout(2.0f), "not an http or https address", 0},
      {"a local file", "file:///etc/passwd", Timeout(2.0f), "not an http or https address", 0},
      {"no address at all", "", Timeout(2.0f), "not an http or https address", 0},
      {"a header with a line break", server.Url("/error"), badHeader, "a header holds a line break", 0},
  };
  for (const Case& failure : cases) {
    SCOPED_TRACE(failure.what);
    const auto request = Finished(HttpMethod::Get, failure.url, {}, failure.options);
    EXPECT_FALSE(request->Succeeded());
    EXPECT_FALSE(request->Error().empty());
    EXPECT_NE(request->Error().find(failure.error), std::string::npos) << request->Error();
    EXPECT_EQ(request->Status(), failure.status);
    // Several cases end with status 0, but only the unanswered one may read as timed out. Refused
    // addresses and broken headers must not be mistaken for a slow server.
    EXPECT_EQ(request->TimedOut(), failure.status == 0 && std::string(failure.error).starts_with("timed out"));
  }
  // The four are /error, /missing, /large and /hang. The refused connection was aimed at the other
  // server.
  EXPECT_EQ(server.RequestCount(), 4u) << "the refused schemes and the broken header never left";
  EXPECT_EQ(Finished(HttpMethod::Get, server.Url("/error"))->Text(), "broken") << "an error's reply is kept";
}

TEST_F(WebRequestTest, ARequestFinishesInsideAPumpAndCallsBackOnce) {
  LoopbackServer server(LoopbackServer::Always(200, "hello"));
  auto request = WebRequest::Get(server.Url("/"), Timeout(2.0f));
  int calls = 0;
  std::string seen;
  // Registering after sending loses nothing, because a request finishes only while a frame is
  // stepped and none has been stepped yet.
  request->OnDone([&](WebRequest& done) {
    ++calls;
    seen = done.Text();
  });
  EXPECT_FALSE(request->IsDone()) << "sending returns at once";
  ASSERT_TRUE(StepUntil(world, [&] { return request->IsDone(); }));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seen, "hello");
  // Further pumps must not call back again for a request that is already done.
  world.StepFrames(3);
  EXPECT_EQ(calls, 1);

  auto refused = WebRequest::Get("gopher://127.0.0.1/", Timeout(2.0f));
  bool refusedHeard = false;
  refused->OnDone([&](WebRequest&) { refusedHeard = true; });
  EXPECT_FALSE(refused->IsDone()) << "not even a refusal runs inside the call";
  world.StepFrames(1);
  EXPECT_TRUE(refusedHeard);
}

TEST_F(WebRequestTest, ACallbackMayDestroyItsOwnRequestAndOthersOfTheSamePump) {
  LoopbackServer server(LoopbackServer::Always(200));
  // An unsupported scheme fails without any network, so both requests are certain to finish in the
  // same pump, in the order they were sent.
  std::unique_ptr<WebRequest> first = WebRequest::Get("bad://one");
  std::unique_ptr<WebRequest> second = WebRequest::Get("bad://two");
  int calls = 0;
  first->OnDone([&](WebRequest&) {
    ++calls;
    // This destroys the request whose callback is running, and the next line one that is still
    // waiting in the same pump. The pump must touch neither afterwards.
    first.reset();
    second.reset();
  });
  second->OnDone([&](WebRequest&) { ++calls; });
  world.StepFrames(1);
  EXPECT_EQ(calls, 1) << "the second went before its turn";
  EXPECT_EQ(first, nullptr);
}

TEST_F(WebRequestTest, DestroyingAnUnfinishedRequestAbortsItWithoutACallback) {
  LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "", true}; });
  auto* pump = world.World().Module<engine::WebRequestModule>();
  auto request = WebRequest::Get(server.Url("/hang"), Timeout(5.0f));
  bool called = false;
  request->OnDone([&](WebRequest&) { called = true; });
  // Waiting until the server has seen the request makes sure that a transfer really is under way
  // when it is destroyed. The five second limit keeps it from timing out first.
  ASSERT_TRUE(StepUntil(world, [&] { return server.RequestCount() == 1; }));
  EXPECT_EQ(pump->InFlight(), 1u);
  request.reset();
  EXPECT_EQ(pump->InFlight(), 0u);
  world.StepFrames(2);
  EXPECT_FALSE(called);
}

TEST(WebRequestLifetime, ARequestThatOutlivesItsWorldReadsFailedAndCanStillGo) {
  LoopbackServer server([](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, "", true}; });
  // Declared outside the block so that it survives the world. When the world goes, the hanging
  // request is marked done with an error, so code that waits for it does not wait forever.
  std::unique_ptr<WebRequest> request;
  {
    TestWorld world;
    request = WebRequest::Get(server.Url("/hang"));
    world.StepFrames(1);
  }
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "the web request service stopped");
  // Destroying a request normally takes it out of the module's set. Here that module is already
  // gone, and the destructor must not reach for it.
  request.reset();
  EXPECT_THROW(WebRequest::Get(server.Url("/")), std::logic_error) << "no world, no requests";
}

TEST_F(WebRequestTest, DeferredWorkRunsAtTheNextPumpAfterTheRequests) {
  auto* pump = world.World().Module<engine::WebRequestModule>();
  std::string order;
  auto request = WebRequest::Get("bad://x");
  request->OnDone([&](WebRequest&) { order += "request "; });
  pump->Defer([&] {
    order += "deferred ";
    // Work deferred from inside deferred work waits for the following pump. If it ran in the same
    // one, a task that keeps deferring itself would never let the frame end.
    pump->Defer([&] { order += "later "; });
  });
  EXPECT_EQ(order, "");
  world.StepFrames(1);
  EXPECT_EQ(order, "request deferred ");
  world.StepFrames(1);
  EXPECT_EQ(order, "request deferred later ");
}

}  // namespace
