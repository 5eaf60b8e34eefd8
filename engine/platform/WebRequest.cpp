/*
 * Runs one HTTP exchange on a libcurl easy handle that WebRequestModule drives. The constructor
 * configures the transfer in Prepare and hands it to the module's Start, or queues the failure for
 * the next pump, so a caller sees both outcomes the same way. While the module performs transfers,
 * curl passes pieces of the reply to Receive; once a transfer ends, the module calls Finish and
 * later RunOnDone. The curl handle and header list last until ReleaseTransfer, while reply, status
 * and error stay readable in the object.
 */
#include "engine/platform/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/platform/WebRequestModule.h"

namespace engine {
namespace {

CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }

// "http" or "https" for an address curl can parse, otherwise empty.
std::string SchemeOf(const std::string& url) {
  CURLU* parsed = curl_url();
  std::string scheme;
  // With flags 0 curl guesses no scheme, so "host/path" does not parse and gives an empty result.
  if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
    char* part = nullptr;
    if (curl_url_get(parsed, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) scheme = part;
    // curl allocated this copy for the caller; freeing null after a failed get is harmless.
    curl_free(part);
  }
  curl_url_cleanup(parsed);
  return scheme;
}

// Loopback never goes through a proxy; the player's own exceptions still apply.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    // Setting CURLOPT_NOPROXY makes curl ignore these variables, so their value has to be carried
    // over here. The first one that is not empty wins.
    if (const char* own = std::getenv(name); own != nullptr && *own != '\0') return list + "," + own;
  }
  return list;
}

// Trims std::to_string's six decimals: 2.5 gives "2.500000", then "2.5"; 10 gives "10.000000",
// then "10.", then "10". The point stops the zero trimming, so 10 never shrinks to 1.
std::string SecondsText(float seconds) {
  std::string text = std::to_string(seconds);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::unique_ptr<WebRequest> WebRequest::Send(HttpMethod method, std::string url, std::string body,
                                             WebRequestOptions options) {
  // Checked before construction, because the constructor uses module_ without a null check.
  if (WebRequestModule::Current() == nullptr) throw std::logic_error("web requests need a running world");
  std::unique_ptr<WebRequest> request(new WebRequest(method, std::move(url), std::move(body), std::move(options)));
  return request;
}

WebRequest::WebRequest(HttpMethod method, std::string url, std::string body, WebRequestOptions options)
    : module_(WebRequestModule::Current()), url_(std::move(url)), options_(std::move(options)) {
  const std::string problem = Prepare(method, body);
  if (problem.empty()) {
    module_->Start(*this);
  } else {
    ReleaseTransfer();
    // done_ stays false until the pump, which leaves the caller time to set OnDone after Send
    // returns.
    error_ = problem;
    module_->FailAtNextPump(*this);
  }
}

WebRequest::~WebRequest() {
  // Forget has to come first: it takes the easy handle off the multi handle before ReleaseTransfer
  // destroys it. module_ is null when the module went away earlier.
  if (module_ != nullptr) module_->Forget(*this);
  ReleaseTransfer();
}

// Stops at the first problem and may leave a partial header list behind, which the constructor
// then releases.
std::string WebRequest::Prepare(HttpMethod method, const std::string& body) {
  const std::string scheme = SchemeOf(url_);
  if (scheme != "http" && scheme != "https") return "not an http or https address: \"" + url_ + "\"";
  std::vector<std::string> lines = options_.headers;
  if (method != HttpMethod::Get) lines.push_back("Content-Type: " + options_.contentType);
  // Without it curl waits for a go-ahead that small servers never send.
  lines.emplace_back("Expect:");
  for (const std::string& line : lines) {
    // A line break would end this header and turn the rest into another one. The content type gets
    // the same check because it is in `lines` too.
    if (line.find_first_of("\r\n") != std::string::npos) return "a header holds a line break";
    headerList_ = curl_slist_append(headerList_, line.c_str());
  }

  easy_ = curl_easy_init();
  if (easy_ == nullptr) return "libcurl could not make a transfer";
  CURL* easy = Easy(easy_);
  // curl reads 0 as no timeout at all, so anything below a millisecond becomes 1: 2.5 s gives
  // 2500, 0.0004 s gives 1.
  const long timeoutMs = std::max(1L, static_cast<long>(options_.timeoutSeconds * 1000.0f));
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  // CollectFinished gets the request back from the easy handle through this pointer.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  // curl copies string options, so the temporary list may die at the end of this statement.
  curl_easy_setopt(easy, CURLOPT_NOPROXY, NoProxyList().c_str());
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Turns down a reply whose announced length is too large; Receive counts the bytes of replies
  // that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options_.maxReplyBytes));
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "IronCourse");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, curlError_.data());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList_);
  // Changes only the verb; the post fields below still make curl send a body.
  if (method == HttpMethod::Put) curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
  if (method != HttpMethod::Get) {
    // The size must be set before COPYPOSTFIELDS, which copies that many bytes; otherwise curl
    // would stop at the first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
  }
  return {};
}

std::size_t WebRequest::Receive(char* data, std::size_t size, std::size_t count, void* self) {
  auto& request = *static_cast<WebRequest*>(self);
  const std::size_t bytes = size * count;
  // The reply never grows past the cap, so the subtraction cannot wrap. With a cap of 100 and 90
  // bytes held, a piece of 10 fits and a piece of 20 is dropped whole.
  if (bytes > request.options_.maxReplyBytes - request.reply_.size()) {
    request.replyTooLong_ = true;
    return 0;  // curl ends the transfer with a write error
  }
  request.reply_.append(data, bytes);
  return bytes;
}

void WebRequest::Finish(int result) {
  // Read for every result and before the handle is released: a reply that times out halfway still
  // reports its status.
  curl_easy_getinfo(Easy(easy_), CURLINFO_RESPONSE_CODE, &status_);
  const auto code = static_cast<CURLcode>(result);
  if (code == CURLE_OK && status_ >= 400) {
    Fail("HTTP status " + std::to_string(status_));
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    timedOut_ = true;
    Fail("timed out after " + SecondsText(options_.timeoutSeconds) + " s");
  } else if (replyTooLong_ || code == CURLE_FILESIZE_EXCEEDED) {
    // Tested before the general case, because a stop by Receive arrives here as a plain write
    // error.
    Fail("the reply is larger than " + std::to_string(options_.maxReplyBytes) + " bytes");
  } else if (code != CURLE_OK) {
    Fail(curlError_[0] != '\0' ? std::string(curlError_.data()) : std::string(curl_easy_strerror(code)));
  } else {
    done_ = true;
  }
  ReleaseTransfer();
}

void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  done_ = true;
}

// Moving the callback into a local keeps it alive while it runs, even if it destroys the request
// that held it.
void WebRequest::RunOnDone() {
  // The callback may destroy this request: nothing of it is touched afterwards.
  if (std::function<void(WebRequest&)> callback = std::move(onDone_)) callback(*this);
}

void WebRequest::ReleaseTransfer() {
  // The handle goes before the header list it points to. The exchanges leave null behind, so
  // Finish and the destructor can both call this.
  if (easy_ != nullptr) curl_easy_cleanup(Easy(std::exchange(easy_, nullptr)));
  if (headerList_ != nullptr) curl_slist_free_all(std::exchange(headerList_, nullptr));
}

}  // namespace engine
