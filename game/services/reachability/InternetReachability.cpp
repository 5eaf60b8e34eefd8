/*
 * Keeps hasInternet current with two routines. PollLoop runs without end and, while the device has
 * a network, starts Probe, which repeats Attempt until one succeeds or the attempts run out. The
 * result goes through OnProbeCompleted to Believe, which stores and logs it. pollLoop_ and probe_
 * hold the running routines so that Initialize can stop both, and lastFailure_ carries the error
 * text from Attempt to the log.
 */
#include "game/services/reachability/InternetReachability.h"

#include <memory>

#include "engine/core/Codec.h"
#include "engine/platform/NetworkReachability.h"
#include "engine/platform/WebRequest.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Dispatcher.h"
#include "game/core/Log.h"

namespace Tumbix3D::Reachability {

using Brenvik::Systems::Utility::Dispatcher;
using Brenvik::Systems::Utility::Log;

void InternetReachability::Describe(engine::TypeBuilder<InternetReachability>& type) {
  type.Field("_checkInterval", &InternetReachability::_checkInterval)
      .Field("_recheckWait", &InternetReachability::_recheckWait)
      .Field("_retryAttempts", &InternetReachability::_retryAttempts)
      .Field("_link", &InternetReachability::_link)
      .Field("_timeout", &InternetReachability::_timeout);
}

void InternetReachability::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  // A poll every frame, or a probe that may wait for ever, is never what was meant.
  if (_checkInterval <= 0.0f) context.Fail("\"_checkInterval\" must be more than 0 seconds");
  if (_timeout <= 0.0f) context.Fail("\"_timeout\" must be more than 0 seconds");
}

void InternetReachability::Initialize() {
  BrenvikSystem::Initialize();
  // One loop, however often the sequence initialises the system again.
  pollLoop_.Kill();
  // The probe is a routine of its own, so ending the loop does not end it. Left running, it would
  // report into the new run and hold back that run's first probe.
  probe_.Kill();
  // Lets the first belief of this run be logged even if it equals the old one.
  beliefLogged_ = false;
  pollLoop_ = StartOnDispatcher(PollLoop());
}

engine::RoutineHandle InternetReachability::StartOnDispatcher(engine::Routine routine) {
  // Without a dispatcher the routine still runs, only with no owner given.
  if (Dispatcher* dispatcher = Dispatcher::Instance()) return engine::Scheduler::Start(std::move(routine), *dispatcher);
  return engine::Scheduler::Start(std::move(routine));
}

engine::Routine InternetReachability::PollLoop() {
  for (;;) {
    if (!engine::NetworkReachability::DeviceHasNetwork()) {
      ReportReady();
      Believe(false, "the device has no network");
      // Sent after Believe, so a listener that reads hasInternet sees the value it was passed.
      OnInternetConnectionChanged.Invoke(false);
    } else if (!probe_.IsRunning()) {
      // A probe still waiting for its answer is not doubled: a late answer of an older probe must
      // not overwrite a newer one.
      probe_ = StartOnDispatcher(Probe());
    }
    co_await engine::WaitForSeconds(_checkInterval);
  }
}

engine::Routine InternetReachability::Probe() {
  bool ok = false;
  // Drops the error of an earlier probe; text still empty after a failed probe is read as no
  // attempt having run.
  lastFailure_.clear();
  // With the defaults a failing probe can last about 30 seconds, 3 attempts of up to 10 seconds
  // each, while the loop keeps polling every 3 seconds.
  for (int attempt = 1; attempt <= _retryAttempts; ++attempt) {
    co_await Attempt(ok);
    if (ok) {
      OnProbeCompleted(true);
      co_return;
    }
    if (_recheckWait > 0.0f) co_await engine::WaitForSeconds(_recheckWait);
  }
  OnProbeCompleted(false);
}

// `ok` refers to a local of Probe, which stays alive because Probe is suspended until this routine
// ends.
engine::Routine InternetReachability::Attempt(bool& ok) {
  if (_link.empty()) {
    ok = false;
    lastFailure_ = "no probe address is set";
    ReportReady();
    co_return;
  }
  engine::WebRequestOptions options;
  options.timeoutSeconds = _timeout;
  const std::unique_ptr<engine::WebRequest> request = engine::WebRequest::Get(_link, options);
  co_await engine::WaitUntil([&request] { return request->IsDone(); });
  ok = request->Succeeded();
  lastFailure_ = ok ? std::string() : request->Error();
  // Comes after the first attempt whatever its outcome, so initialisation does not wait for the
  // retries.
  ReportReady();
}

void InternetReachability::OnProbeCompleted(bool result) {
  // Also a probe of no attempts at all ends the initialisation.
  ReportReady();
  // Compared before Believe overwrites hasInternet; afterwards the two would be equal and no
  // change would be announced.
  const bool changed = result != hasInternet;
  Believe(result, lastFailure_.empty() ? "no probe attempt is set" : "the probe failed: " + lastFailure_);
  if (changed) OnInternetConnectionChanged.Invoke(result);
}

void InternetReachability::Believe(bool online, const std::string& reason) {
  const bool changed = online != hasInternet;
  hasInternet = online;
  // The first belief is logged in any case, later ones only when they differ from the last.
  if (beliefLogged_ && !changed) return;
  beliefLogged_ = true;
  Log::Message(online ? std::string("Internet reachability: online")
                      : "Internet reachability: offline (" + reason + ")");
}

void InternetReachability::ReportReady() {
  if (!IsInitialized()) ReportInitialized();
}

IRONCOURSE_TYPE(InternetReachability, Brenvik::Systems::Core::BrenvikSystem);

}  // namespace Tumbix3D::Reachability
