#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "support/LoopbackServer.h"

namespace testing_support {

// A cloud server of the REST protocol (docs/services.md) on 127.0.0.1: sign-in with the install id
// for "user-1" and the session token, then documents and events that carry the token, recorded
// as "METHOD path body". A test can change the token, the sign-in reply and the next statuses.
class CloudServer {
 public:
  CloudServer() : server([this](const LoopbackServer::Request& request) { return Serve(request); }) {}

  LoopbackServer::Reply Serve(const LoopbackServer::Request& request) {
    const std::scoped_lock hold(mutex);
    if (request.method == "POST" && request.path == "/v1/signin") {
      ++signIns;
      const engine::Json body = engine::Json::parse(request.body, nullptr, false);
      if (!body.is_object() || !body.contains("installId")) return {400, "", false};
      return {200, signInReply.empty() ? engine::Json{{"userId", "user-1"}, {"token", token}}.dump() : signInReply,
              false};
    }
    const auto authorization = request.headers.find("Authorization");
    if (authorization == request.headers.end() || authorization->second != "Bearer " + token) return {401, "", false};
    if (!failWith.empty()) {
      const int status = failWith.front();
      failWith.erase(failWith.begin());
      return {status, "", false};
    }
    received.push_back(request.method + " " + request.path + " " + request.body);
    keys.push_back(request.headers.at("Idempotency-Key"));
    return {request.method == "PUT" ? 204 : 201, "", false};
  }

  std::vector<std::string> Received() {
    const std::scoped_lock hold(mutex);
    return received;
  }
  int SignIns() {
    const std::scoped_lock hold(mutex);
    return signIns;
  }
  // Changes made while the server's threads may be reading.
  void Change(const std::function<void(CloudServer&)>& change) {
    const std::scoped_lock hold(mutex);
    change(*this);
  }

  std::mutex mutex;
  std::string token = "session-1";
  std::string signInReply;
  std::vector<int> failWith;
  std::vector<std::string> received;
  std::vector<std::string> keys;
  int signIns = 0;
  LoopbackServer server;
};

}  // namespace testing_support
