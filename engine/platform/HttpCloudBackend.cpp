/*
 * Sends document writes and analytics events to an HTTP service through an outbox kept in the
 * services database. Enqueue stores a request, SendNext sends the oldest one, and OnSent removes
 * it once the server has taken or refused it and moves on to the next. Without a token SendNext
 * starts a sign-in instead, and OnSignInReply resumes the sending. Callbacks wait in waiting_
 * under the request's id, in memory only, so requests left from an earlier run have none.
 */
#include "engine/platform/HttpCloudBackend.h"

#include <curl/curl.h>

#include <optional>
#include <stdexcept>

#include "engine/core/LogSink.h"
#include "engine/platform/CloudFiles.h"
#include "engine/platform/InstallId.h"
#include "engine/platform/RandomId.h"
#include "engine/platform/SignInReply.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/WebRequest.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Trailing slashes go because Url adds its own before "v1".
std::string CheckedBaseUrl(std::string url) {
  if (!HttpCloudBackend::IsAcceptableBaseUrl(url)) {
    throw std::invalid_argument("the cloud service's address must be https:// (or http:// on this machine)");
  }
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// Worth sending again later: the network or the server failed, not the request.
bool IsPassingFailure(long status) { return status == 0 || status == 408 || status == 429 || status >= 500; }

}  // namespace

bool HttpCloudBackend::IsAcceptableBaseUrl(const std::string& url) {
  CURLU* parsed = curl_url();
  char* scheme = nullptr;
  char* host = nullptr;
  // The chain stops at the first failure, which can leave scheme or host null; they are read only
  // when all three calls worked. Both are copied into strings before curl_free releases them.
  const bool read = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                    curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
  const std::string schemeText = read ? scheme : "";
  const std::string hostText = read ? host : "";
  curl_free(scheme);
  curl_free(host);
  curl_url_cleanup(parsed);
  // The whole host is compared, so a longer name that merely begins with "localhost" does not
  // pass. curl returns an IPv6 host with its brackets.
  const bool loopback = hostText == "localhost" || hostText == "127.0.0.1" || hostText == "[::1]";
  return schemeText == "https" || (schemeText == "http" && loopback);
}

HttpCloudBackend::HttpCloudBackend(const fs::path& folder, HttpCloudSettings settings)
    : database_(folder / kServicesDatabaseFile),
      installId_(LoadOrCreateInstallId(folder / kInstallIdFile)),
      settings_(std::move(settings)) {
  settings_.baseUrl = CheckedBaseUrl(std::move(settings_.baseUrl));
  // Brings back the user but no token, so the first request of a run begins with a sign-in.
  RestoreUser(LoadSignedInUser(database_));
}

HttpCloudBackend::~HttpCloudBackend() = default;

WebRequestOptions HttpCloudBackend::Options(std::vector<std::string> headers) const {
  WebRequestOptions options;
  options.timeoutSeconds = settings_.timeoutSeconds;
  options.headers = std::move(headers);
  return options;
}

std::string HttpCloudBackend::Url(const std::string& path) const { return settings_.baseUrl + "/v1/" + path; }

void HttpCloudBackend::SignInAnonymously(CloudCallback done) {
  // Callers who ask while a sign-in is running join it, and its one reply answers them all.
  signInWaiters_.push_back(std::move(done));
  if (signIn_ == nullptr) StartSignIn();
}

void HttpCloudBackend::StartSignIn() {
  signIn_ = WebRequest::Send(HttpMethod::Post, Url("signin"), Json{{"installId", installId_}}.dump(), Options({}));
  signIn_->OnDone([this](WebRequest&) {
    // Clears signIn_ before the reply is handled, since SendNext does nothing while it is set. The
    // local pointer keeps the request alive until OnSignInReply returns.
    const std::unique_ptr<WebRequest> finished = std::move(signIn_);
    OnSignInReply(*finished);
  });
}

void HttpCloudBackend::OnSignInReply(const WebRequest& request) {
  if (!request.Succeeded()) {
    AnswerSignIns({CloudOutcome::Failed, request.Error()});
    // Without a token the outbox cannot move, so those waiting for a write learn that it is
    // queued.
    ReportQueued();
    return;
  }
  std::optional<SignInReply> reply = ReadSignInReply(request.Text());
  if (!reply) {
    AnswerSignIns({CloudOutcome::Failed, "the sign-in reply holds no usable user id and token"});
    ReportQueued();
    return;
  }
  // Must be set before SendNext below, which would otherwise start another sign-in. Only the user
  // is saved, not the token.
  token_ = std::move(reply->token);
  CloudUser user = std::move(reply->user);
  try {
    SaveSignedInUser(database_, user);
  } catch (const std::exception& error) {
    LogSink::Warning(std::string("The signed-in user cannot be kept for the next run: ") + error.what());
  }
  ChangeUser(std::move(user));
  AnswerSignIns({});
  SendNext();
}

void HttpCloudBackend::AnswerSignIns(const CloudResult& result) {
  // The list is emptied before the first answer, so a sign-in asked for from then on joins a fresh
  // list.
  for (CloudCallback& done : std::exchange(signInWaiters_, {})) Answer(std::move(done), result);
}

void HttpCloudBackend::SignOut() {
  // Only the sign-in is given up; a write under way and the outbox stay as they are.
  if (signIn_ != nullptr) {
    signIn_.reset();
    AnswerSignIns({CloudOutcome::Cancelled, "signed out"});
  }
  token_.clear();
  try {
    SaveSignedInUser(database_, std::nullopt);
  } catch (const std::exception& error) {
    LogSink::Warning(std::string("The sign-out cannot be kept for the next run: ") + error.what());
  }
  ChangeUser(std::nullopt);
}

void HttpCloudBackend::SetDocument(const CloudPath& path, const Json& document, CloudCallback done) {
  Enqueue("PUT", path.UrlPath(), document, std::move(done));
}

void HttpCloudBackend::AddDocument(const CloudPath& collection, const Json& document, CloudCallback done) {
  Enqueue("POST", collection.UrlPath(), document, std::move(done));
}

void HttpCloudBackend::LogEvent(const std::string& name, const Json& parameters) {
  if (!AnalyticsCollectionEnabled()) return;
  // User and time are fixed now, because the event may leave the outbox much later, under another
  // user.
  const Json user = CurrentUser() ? Json(CurrentUser()->id) : Json(nullptr);
  Enqueue("POST", "events",
          {{"name", name}, {"params", parameters}, {"userId", user}, {"time", WallClock::Iso8601(WallClock::Now())}},
          nullptr);
}

void HttpCloudBackend::Enqueue(const char* method, const std::string& path, const Json& body, CloudCallback done) {
  std::int64_t id = 0;
  try {
    // The random key is stored with the request, so every resend carries the same Idempotency-Key
    // and the server can recognise a repeat.
    id = database_.Enqueue(method, path, body.dump(), RandomHex(16));
  } catch (const std::exception& error) {
    Answer(std::move(done), {CloudOutcome::Failed, error.what()});
    return;
  }
  // Entered before SendNext, so the callback is in place when the reply comes. The flag tells
  // whether Queued has been reported.
  if (done) waiting_[id] = {std::move(done), false};
  if (!reachable_) ReportQueued();
  SendNext();
}

void HttpCloudBackend::SetReachable(bool reachable) {
  reachable_ = reachable;
  // Besides a new request or a finished sign-in, this is what makes a request that failed in
  // passing go out again.
  if (reachable_) SendNext();
}

void HttpCloudBackend::SendNext() {
  // One request at a time keeps the outbox in order, and none goes out while the token is being
  // fetched.
  if (!reachable_ || sending_ != nullptr || signIn_ != nullptr) return;
  std::optional<ServicesDatabase::QueuedRequest> next;
  try {
    next = database_.OldestQueued();
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The cloud outbox cannot be read: ") + error.what());
    return;
  }
  if (!next) return;
  if (token_.empty()) {
    StartSignIn();
    return;
  }
  // Enqueue is only ever given "PUT" or "POST", so anything else is a POST.
  const HttpMethod method = next->method == "PUT" ? HttpMethod::Put : HttpMethod::Post;
  sending_ = WebRequest::Send(method, Url(next->path), next->body,
                              Options({"Authorization: Bearer " + token_, "Idempotency-Key: " + next->key}));
  sending_->OnDone([this, id = next->id](WebRequest&) {
    const std::unique_ptr<WebRequest> finished = std::move(sending_);
    OnSent(id, *finished);
  });
}

void HttpCloudBackend::OnSent(std::int64_t id, const WebRequest& request) {
  if (request.Status() == 401) {
    // The session ended: one new sign-in, then the request waits like any other that failed.
    token_.clear();
    // Remembers the request that caused the new sign-in. If request 7 gets a 401, it is sent again
    // after signing in; a second 401 for 7 leaves it in the outbox instead of signing in forever.
    if (signedInAgainFor_ != id) {
      signedInAgainFor_ = id;
      SendNext();
    } else {
      ReportQueued();
    }
    return;
  }
  // A write's reply carries nothing but its status: once the server has said 2xx it has the write,
  // even when the rest of the reply broke off or ran past the cap.
  const bool taken = request.Succeeded() || (request.Status() >= 200 && request.Status() < 300);
  // A 503 or a lost connection keeps the request for later, while a 404 falls through and is
  // removed. SendNext is not called here, as it would send the same request again at once.
  if (!taken && IsPassingFailure(request.Status())) {
    ReportQueued();
    return;
  }
  try {
    database_.Dequeue(id);
  } catch (const std::exception& error) {
    LogSink::Error(std::string("The cloud outbox cannot be changed: ") + error.what());
    // The row is still the oldest, so going on to SendNext would repeat it endlessly.
    return;
  }
  const auto waiting = waiting_.find(id);
  // The callback is moved out and its entry erased before any answer, so a callback that enqueues
  // something finds waiting_ in order.
  CloudCallback done = waiting != waiting_.end() ? std::move(waiting->second.first) : nullptr;
  if (waiting != waiting_.end()) waiting_.erase(waiting);
  if (taken) {
    Answer(std::move(done), {});
  } else if (done) {
    Answer(std::move(done), {CloudOutcome::Failed, request.Error()});
  } else {
    // Events and requests from an earlier run have no callback, so the log is the only place their
    // refusal shows.
    LogSink::Warning("The cloud service refused a queued request (" + request.Error() + "); it is dropped");
  }
  SendNext();
}

void HttpCloudBackend::ReportQueued() {
  for (auto& [id, waiter] : waiting_) {
    // Each waiter hears Queued once at most, however many attempts fail.
    if (waiter.second) continue;
    waiter.second = true;
    // The callback is copied, not moved, because OnSent needs it again for the final outcome: a
    // caller may get Queued first and success or Failed later.
    Answer(waiter.first, {CloudOutcome::Queued, {}});
  }
}

}  // namespace engine
