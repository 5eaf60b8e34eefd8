#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/CloudBackend.h"
#include "engine/platform/ServicesDatabase.h"

namespace engine {

// The cloud services on this machine alone, the game's default: no network, nothing leaves the
// data directory. Signing in makes the anonymous user of the installation, whose id is derived
// from the install id (so neither the log nor the documents show the install id, which the HTTP
// backend signs in with); the user stays signed in across runs. Documents are rows of the
// services database; analytics events go to the writer given (the game's JSON-lines sink).
class EmbeddedCloudBackend final : public CloudBackend {
 public:
  using AnalyticsWriter = std::function<void(const std::string& name, const Json& parameters)>;

  // Opens (or makes) services.sqlite and install-id in `folder`. Throws std::runtime_error when
  // they cannot be.
  EmbeddedCloudBackend(const std::filesystem::path& folder, AnalyticsWriter analytics);

  void SignInAnonymously(CloudCallback done) override;
  void SignOut() override;
  void SetDocument(const CloudPath& path, const Json& document, CloudCallback done) override;
  void AddDocument(const CloudPath& collection, const Json& document, CloudCallback done) override;
  void LogEvent(const std::string& name, const Json& parameters) override;
  bool NeedsNetwork() const override { return false; }

  const ServicesDatabase& Database() const { return database_; }

 private:
  void Store(const CloudPath& path, const Json& document, CloudCallback done);

  ServicesDatabase database_;
  std::string userId_;
  AnalyticsWriter analytics_;
};

}  // namespace engine
