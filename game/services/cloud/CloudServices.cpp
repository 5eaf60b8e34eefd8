/*
 * Makes and owns the one cloud backend that the settings select. OnLoaded refuses unusable
 * settings, Backend creates the object on its first call and hands out the same one afterwards,
 * and OnConnectionChanged passes reachability on to it. For the HTTP kind, MakeBackend also starts
 * the repeating retry, which OnDisable ends.
 */
#include "game/services/cloud/CloudServices.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/EmbeddedCloudBackend.h"
#include "engine/platform/HttpCloudBackend.h"
#include "engine/schedule/Scheduler.h"
#include "game/core/Log.h"

namespace Brenvik {

using Systems::Utility::Log;

void CloudServices::Describe(engine::TypeBuilder<CloudServices>& type) {
  type.Field("_backend", &CloudServices::_backend)
      .Field("_baseUrl", &CloudServices::_baseUrl)
      .Field("_requestTimeout", &CloudServices::_requestTimeout)
      .Field("_retryInterval", &CloudServices::_retryInterval)
      .RequiredField("_analytics", &CloudServices::_analytics)
      .Field("_internetReachability", &CloudServices::_internetReachability);
}

void CloudServices::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  // Both times are checked before the kind is looked at, so a zero or negative value fails for the
  // embedded backend too.
  if (_requestTimeout <= 0.0f) context.Fail("\"_requestTimeout\" must be more than 0 seconds");
  if (_retryInterval <= 0.0f) context.Fail("\"_retryInterval\" must be more than 0 seconds");
  if (_backend != CloudBackendKind::Http) return;
  if (!engine::HttpCloudBackend::IsAcceptableBaseUrl(_baseUrl)) {
    context.Fail("the HTTP backend needs a \"_baseUrl\" of https:// (http:// only for a server on this machine)");
  }
  if (_internetReachability == nullptr) context.Fail("the HTTP backend needs \"_internetReachability\"");
}

void CloudServices::OnEnable() {
  if (_internetReachability != nullptr) {
    _internetReachability->OnInternetConnectionChanged.Add(this, &CloudServices::OnConnectionChanged);
  }
}

void CloudServices::OnDisable() {
  if (_internetReachability != nullptr) {
    _internetReachability->OnInternetConnectionChanged.Remove(this, &CloudServices::OnConnectionChanged);
  }
  // The backend itself stays until the asset goes: systems disabled after this one may still
  // unsubscribe from it.
  retrying_.Kill();
}

// The caller gets a borrowed pointer; this asset keeps ownership. A failure is remembered in
// backendFailed_, so later calls return nullptr without trying or logging again.
engine::CloudBackend* CloudServices::Backend() {
  if (backend_ == nullptr && !backendFailed_) {
    try {
      backend_ = MakeBackend();
    } catch (const std::exception& error) {
      backendFailed_ = true;
      Log::Error(std::string("The cloud services cannot start: ") + error.what());
    }
  }
  return backend_.get();
}

std::unique_ptr<engine::CloudBackend> CloudServices::MakeBackend() {
  const std::filesystem::path& folder = engine::AppDataDirectory::Path();
  if (_backend == CloudBackendKind::Embedded) {
    return std::make_unique<engine::EmbeddedCloudBackend>(
        folder,
        [this](const std::string& name, const engine::Json& parameters) { _analytics->LogEvent(name, parameters); });
  }
  auto backend =
      std::make_unique<engine::HttpCloudBackend>(folder, engine::HttpCloudSettings{_baseUrl, _requestTimeout});
  // The connection may have changed before the backend existed, so it is told the present state
  // here; later changes arrive through OnConnectionChanged.
  backend->SetReachable(CanReach());
  retrying_ = engine::Scheduler::CallRepeating(_retryInterval, [this] {
    // Reads the member, not the local pointer, which has been moved out by the return. The member
    // is still null until Backend() has stored the result.
    if (backend_ != nullptr) backend_->RetryQueued();
  });
  return backend;
}

bool CloudServices::CanReach() const {
  // For the HTTP kind a missing reachability object counts as unreachable.
  return _backend == CloudBackendKind::Embedded ||
         (_internetReachability != nullptr && _internetReachability->hasInternet);
}

void CloudServices::OnConnectionChanged(bool online) {
  // Before the backend is made there is nothing to tell, as MakeBackend asks CanReach() itself.
  if (backend_ != nullptr) backend_->SetReachable(online);
}

IRONCOURSE_TYPE(CloudServices, engine::SharedAsset);

}  // namespace Brenvik
