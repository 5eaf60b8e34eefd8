#pragma once

#include <optional>
#include <string>

#include "engine/platform/CloudBackend.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/Variables.h"
#include "game/services/analytics/AnalyticsSink.h"
#include "game/services/cloud/CloudServices.h"

namespace Brenvik::Systems::Auth {

// Signs the installation in anonymously and follows the signed-in user of the cloud services:
// `user` is the user as last seen, `Authenticated` is true while one is signed in. A user kept
// from an earlier run is taken at once, also offline; a sign-in is asked for only when nobody is
// signed in and the services can be reached.
class AuthSystem : public Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<AuthSystem>& type);

  void OnDisable() override;
  void Initialize() override;
  // The cloud services' signed-in user changed (or Initialize looks for the first time).
  void AuthStateChanged();
  void Logout();

  // Empty while there is no user.
  std::string UserId() const { return user ? user->id : std::string(); }
  // The display name ("Name" of the service's user record; Name() is the asset's name).
  std::string DisplayName() const { return user ? user->displayName : std::string(); }
  std::string DebugInfo() const;

  std::optional<engine::CloudUser> user;

 private:
  void Signin();
  void OnSigninEnded(const engine::CloudResult& result);

  Core::ReactiveVariables::BoolVariable* _isCloudAuthenticated = nullptr;
  CloudServices* _cloud = nullptr;
  AnalyticsSink* _gameAnalytics = nullptr;

  engine::CloudBackend* auth = nullptr;
  bool signingIn_ = false;
};

}  // namespace Brenvik::Systems::Auth
