#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

class WebRequest;

// The web request pump of one world, on libcurl's multi interface: at the start of every frame it
// moves every transfer in flight on without waiting (curl resolves names on a thread of its own),
// finishes those that ended, runs their OnDone callbacks, then runs the work the platform services
// deferred to this frame. So routines that poll a request, and game code, see its end in the same
// frame. Main thread only; one exists per world (Current()).
class WebRequestModule final : public EngineModule {
 public:
  WebRequestModule();
  // Requests still in flight are aborted; their objects read done, failed, and never call back.
  ~WebRequestModule() override;
  WebRequestModule(const WebRequestModule&) = delete;
  WebRequestModule& operator=(const WebRequestModule&) = delete;

  static WebRequestModule* Current();

  void BeginFrame() override { Pump(); }
  // One pass; with nothing in flight and nothing deferred it costs a few compares.
  void Pump();
  // Runs `work` during the next pump, after the requests that finished: services answer through
  // it, so that an answer never runs inside the call that asked for it.
  void Defer(std::function<void()> work);
  std::size_t InFlight() const { return active_.size(); }

 private:
  friend class WebRequest;

  void Start(WebRequest& request);
  void FailAtNextPump(WebRequest& request);
  // The request is going away: out of every list, its transfer removed.
  void Forget(WebRequest& request);
  void CollectFinished();

  void* multi_ = nullptr;
  std::vector<WebRequest*> active_;
  // Requests that could not start; they finish at the next pump.
  std::vector<WebRequest*> failedAtStart_;
  // Finished in this pump and waiting for their OnDone; an entry is nulled when its request goes.
  std::vector<WebRequest*> finishing_;
  std::vector<std::function<void()>> deferred_;
};

}  // namespace engine
