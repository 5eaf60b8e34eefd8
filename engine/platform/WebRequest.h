#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct curl_slist;

namespace engine {

class WebRequestModule;

enum class HttpMethod { Get, Put, Post };

struct WebRequestOptions {
  // The whole exchange, connection included; a request still unanswered then fails as timed out.
  float timeoutSeconds = 10.0f;
  // A longer reply fails the request (nothing past the limit is kept).
  std::size_t maxReplyBytes = std::size_t{1} << 20;
  // Of the body of a PUT or POST.
  std::string contentType = "application/json";
  // Further "Name: value" lines; one holding a line break fails the request.
  std::vector<std::string> headers;
};

// One HTTP exchange with a web address, run by the frame's web request pump (WebRequestModule) on
// the main thread: sending returns at once, and each frame's pump moves the transfer on. Only
// http and https addresses are taken (redirects too), TLS certificates and host names are always
// checked, and requests to this machine (localhost, 127.0.0.1, ::1) never go through a proxy.
//
// A request has finished when IsDone(); it succeeded when it got a reply with a status below 400
// and no error. A refused connection, a timeout, a reply past the size cap and an error status all
// count as errors. A request that cannot even start (not an http or https address, a header
// with a line break) fails at the next pump, like one that fails on the way. Destroying a request
// that has not finished aborts it, and its OnDone callback never runs.
class WebRequest {
 public:
  // Throws std::logic_error without a web request pump (no running world).
  static std::unique_ptr<WebRequest> Send(HttpMethod method, std::string url, std::string body = {},
                                          WebRequestOptions options = {});
  static std::unique_ptr<WebRequest> Get(std::string url, WebRequestOptions options = {}) {
    return Send(HttpMethod::Get, std::move(url), {}, std::move(options));
  }

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  bool IsDone() const { return done_; }
  bool Succeeded() const { return done_ && error_.empty(); }
  bool TimedOut() const { return timedOut_; }
  // The reply's HTTP status, 0 while there is none.
  long Status() const { return status_; }
  // Empty on success; otherwise what went wrong ("HTTP status 500", "timed out after 10 s", ...).
  const std::string& Error() const { return error_; }
  // The reply's body, also for an error status.
  const std::string& Text() const { return reply_; }
  const std::string& Url() const { return url_; }
  // Runs once, from the pump, when the request finishes (the request may be destroyed inside).
  void OnDone(std::function<void(WebRequest&)> callback) { onDone_ = std::move(callback); }

 private:
  friend class WebRequestModule;

  WebRequest(HttpMethod method, std::string url, std::string body, WebRequestOptions options);
  // The reason the request cannot start, or empty.
  std::string Prepare(HttpMethod method, const std::string& body);
  static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
  // The transfer ended with curl's result code.
  void Finish(int result);
  void Fail(std::string error);
  void RunOnDone();
  void ReleaseTransfer();

  WebRequestModule* module_;
  std::string url_;
  WebRequestOptions options_;
  void* easy_ = nullptr;
  curl_slist* headerList_ = nullptr;
  std::array<char, 256> curlError_{};
  std::string reply_;
  std::string error_;
  std::function<void(WebRequest&)> onDone_;
  long status_ = 0;
  bool done_ = false;
  bool timedOut_ = false;
  bool replyTooLong_ = false;
};

}  // namespace engine
