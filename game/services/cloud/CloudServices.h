#pragma once

#include <memory>
#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/CloudBackend.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/services/analytics/AnalyticsSink.h"
#include "game/services/reachability/InternetReachability.h"

namespace Brenvik {

enum class CloudBackendKind { Embedded, Http };
IRONCOURSE_ENUM(CloudBackendKind, Embedded, Http)

// Which cloud services the game uses, and where: the embedded backend (files and a database in
// the data directory, no network: the shipped choice) or the HTTP backend at `_baseUrl`. The
// backend is made when it is first needed, so data that never signs in touches no file. The HTTP
// backend hears the reachability's belief and retries what it queued every `_retryInterval`
// seconds of game time. docs/services.md has both backends and the REST protocol.
class CloudServices : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<CloudServices>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void OnEnable() override;
  void OnDisable() override;

  // nullptr when the backend cannot be made (the reason is logged once).
  engine::CloudBackend* Backend();
  // Whether the services can be reached now: always for the embedded backend, for the HTTP one
  // while the reachability believes the internet is there.
  bool CanReach() const;

 private:
  void OnConnectionChanged(bool online);
  std::unique_ptr<engine::CloudBackend> MakeBackend();

  CloudBackendKind _backend = CloudBackendKind::Embedded;
  std::string _baseUrl;
  float _requestTimeout = 10.0f;
  float _retryInterval = 30.0f;
  AnalyticsSink* _analytics = nullptr;
  Tumbix3D::Reachability::InternetReachability* _internetReachability = nullptr;

  std::unique_ptr<engine::CloudBackend> backend_;
  bool backendFailed_ = false;
  engine::RoutineHandle retrying_;
};

}  // namespace Brenvik
