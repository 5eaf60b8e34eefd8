#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/CloudBackend.h"
#include "engine/platform/ServicesDatabase.h"
#include "engine/platform/WebRequest.h"

namespace engine {

struct HttpCloudSettings {
  // "https://host[:port][/prefix]": the REST protocol's paths go below it. The sign-in sends the
  // install id, so plain http is taken only for a server on this machine.
  std::string baseUrl;
  float timeoutSeconds = 10.0f;
};

// The cloud services of a remote server, through the REST protocol of docs/services.md: sign-in
// with the install id for a user id and a session token, then documents and events as JSON. The
// token lives in memory only. Every write goes to the outbox of the services database first and
// leaves it, oldest first and one at a time, once the server has taken it: while the game
// believes the server cannot be reached (SetReachable), after a failure of the network or of the
// server (a timeout, a refused connection, 408, 429, 5xx), nothing is lost, and the outbox is sent
// on when the game is reachable again or asks for a retry, also in a later run. A 401 signs in
// anew once, then counts as such a failure. A request the server refuses for good (any other 4xx)
// is dropped with a warning.
class HttpCloudBackend final : public CloudBackend {
 public:
  // Opens (or makes) services.sqlite and install-id in `folder`. Throws std::runtime_error when
  // they cannot be, std::invalid_argument for a base address that IsAcceptableBaseUrl refuses.
  HttpCloudBackend(const std::filesystem::path& folder, HttpCloudSettings settings);

  // An https address, or an http one whose host is this machine (localhost, 127.0.0.1, [::1]).
  static bool IsAcceptableBaseUrl(const std::string& url);
  ~HttpCloudBackend() override;

  void SignInAnonymously(CloudCallback done) override;
  void SignOut() override;
  void SetDocument(const CloudPath& path, const Json& document, CloudCallback done) override;
  void AddDocument(const CloudPath& collection, const Json& document, CloudCallback done) override;
  void LogEvent(const std::string& name, const Json& parameters) override;
  bool NeedsNetwork() const override { return true; }
  void SetReachable(bool reachable) override;
  void RetryQueued() override { SendNext(); }

  std::size_t QueuedCount() const { return database_.QueuedCount(); }

 private:
  void Enqueue(const char* method, const std::string& path, const Json& body, CloudCallback done);
  // The oldest queued request goes out when the server is believed reachable and nothing else is
  // on its way; without a session token a sign-in goes first.
  void SendNext();
  void OnSent(std::int64_t id, const WebRequest& request);
  void StartSignIn();
  void OnSignInReply(const WebRequest& request);
  void AnswerSignIns(const CloudResult& result);
  // Every waiting write hears, once, that it stays queued.
  void ReportQueued();
  std::string Url(const std::string& path) const;
  WebRequestOptions Options(std::vector<std::string> headers) const;

  ServicesDatabase database_;
  std::string installId_;
  HttpCloudSettings settings_;
  std::string token_;
  bool reachable_ = false;
  std::unique_ptr<WebRequest> signIn_;
  std::vector<CloudCallback> signInWaiters_;
  std::unique_ptr<WebRequest> sending_;
  // The writes of this run still waiting for an answer, by outbox id; true once told "queued".
  std::map<std::int64_t, std::pair<CloudCallback, bool>> waiting_;
  std::int64_t signedInAgainFor_ = 0;
};

}  // namespace engine
