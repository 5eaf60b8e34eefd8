/*
 * Drives the transfers of a world through one curl multi handle and keeps each request in a list
 * that matches its stage. Start puts a request in active_, FailAtNextPump in failedAtStart_; Pump
 * lets curl work, gathers ended and failed requests in finishing_, runs their callbacks and then
 * the deferred work. The lists hold bare pointers, so a dying request must call Forget, and a
 * dying module detaches the requests it still lists.
 */
#include "engine/platform/WebRequestModule.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/platform/WebRequest.h"

namespace engine {
namespace {

WebRequestModule* gCurrent = nullptr;

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

void Erase(std::vector<WebRequest*>& list, const WebRequest* request) {
  list.erase(std::remove(list.begin(), list.end(), request), list.end());
}

}  // namespace

WebRequestModule::WebRequestModule() {
  if (gCurrent != nullptr) throw std::logic_error("only one web request module may exist at a time");
  // curl's global start belongs to the process, not to a module, so a later module skips it.
  static std::once_flag curlStarted;
  std::call_once(curlStarted, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (multi_ == nullptr) throw std::runtime_error("libcurl could not start");
  // Set last: if the constructor throws, no destructor runs to clear it.
  gCurrent = this;
}

WebRequestModule::~WebRequestModule() {
  // Handles must leave the multi handle before ReleaseTransfer destroys them.
  for (WebRequest* request : active_) curl_multi_remove_handle(Multi(multi_), request->easy_);
  for (std::vector<WebRequest*>* list : {&active_, &failedAtStart_}) {
    for (WebRequest* request : *list) {
      request->ReleaseTransfer();
      request->onDone_ = nullptr;
      if (!request->done_) request->Fail("the web request service stopped");
      // Keeps the request's destructor from calling Forget on a module that is gone.
      request->module_ = nullptr;
    }
  }
  curl_multi_cleanup(Multi(multi_));
  gCurrent = nullptr;
}

WebRequestModule* WebRequestModule::Current() { return gCurrent; }

void WebRequestModule::Start(WebRequest& request) {
  if (curl_multi_add_handle(Multi(multi_), request.easy_) != CURLM_OK) {
    request.ReleaseTransfer();
    request.error_ = "libcurl could not start the transfer";
    FailAtNextPump(request);
    return;
  }
  active_.push_back(&request);
}

void WebRequestModule::FailAtNextPump(WebRequest& request) { failedAtStart_.push_back(&request); }

void WebRequestModule::Forget(WebRequest& request) {
  if (std::find(active_.begin(), active_.end(), &request) != active_.end()) {
    curl_multi_remove_handle(Multi(multi_), request.easy_);
    Erase(active_, &request);
  }
  Erase(failedAtStart_, &request);
  // Erasing would shift the entries under Pump's index, and the next request would miss its
  // callback.
  std::replace(finishing_.begin(), finishing_.end(), &request, static_cast<WebRequest*>(nullptr));
}

void WebRequestModule::CollectFinished() {
  int running = 0;
  curl_multi_perform(Multi(multi_), &running);
  // Equal counts mean nothing ended; with 3 active and 2 running, one has a message waiting.
  if (static_cast<std::size_t>(running) == active_.size()) return;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    WebRequest* request = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
    // Copied first, because the message does not survive curl_multi_remove_handle.
    const CURLcode result = message->data.result;
    curl_multi_remove_handle(Multi(multi_), message->easy_handle);
    Erase(active_, request);
    // Finish destroys the easy handle, so it has to follow the removal.
    request->Finish(result);
    finishing_.push_back(request);
  }
}

void WebRequestModule::Pump() {
  if (!active_.empty()) CollectFinished();
  finishing_.insert(finishing_.end(), failedAtStart_.begin(), failedAtStart_.end());
  failedAtStart_.clear();
  // A callback may destroy any request of the list (Forget nulls its entry) or start new ones
  // (they are not in this list and wait for the next pump), so the list is walked by index.
  for (std::size_t i = 0; i < finishing_.size(); ++i) {
    WebRequest* request = std::exchange(finishing_[i], nullptr);
    if (request == nullptr) continue;
    // Requests that failed at the start become done only here; the others already are since
    // Finish.
    request->done_ = true;
    request->RunOnDone();
  }
  finishing_.clear();
  if (deferred_.empty()) return;
  // Work that a step defers lands in the emptied member and waits for the next pump, without
  // disturbing this loop.
  std::vector<std::function<void()>> work = std::move(deferred_);
  deferred_.clear();
  for (std::function<void()>& step : work) step();
}

void WebRequestModule::Defer(std::function<void()> work) { deferred_.push_back(std::move(work)); }

}  // namespace engine
