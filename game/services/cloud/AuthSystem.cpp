/*
 * Mirrors the backend's signed-in user into `user` and a shared bool. Initialize subscribes
 * AuthStateChanged and also calls it directly, so a user who is already there is taken up. When
 * there is none, Signin sends a request whose result reaches OnSigninEnded through the dispatcher.
 */
#include "game/services/cloud/AuthSystem.h"

#include "engine/assets/AssetCodecs.h"
#include "game/core/Dispatcher.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::Auth {

using Utility::Dispatcher;
using Utility::Log;

void AuthSystem::Describe(engine::TypeBuilder<AuthSystem>& type) {
  type.RequiredField("_isCloudAuthenticated", &AuthSystem::_isCloudAuthenticated)
      .RequiredField("_cloud", &AuthSystem::_cloud)
      .Field("_gameAnalytics", &AuthSystem::_gameAnalytics);
  type.Method("Logout", &AuthSystem::Logout);
}

void AuthSystem::OnDisable() {
  BrenvikSystem::OnDisable();
  if (auth != nullptr) auth->authStateChanged.Remove(this, &AuthSystem::AuthStateChanged);
  // Forgetting the backend lets the next Initialize subscribe again, and makes a sign-in that ends
  // later stop early in OnSigninEnded.
  auth = nullptr;
}

void AuthSystem::Initialize() {
  BrenvikSystem::Initialize();
  if (auth == nullptr) {
    // Subscribed once: the sequence initialises the system again at every level start.
    auth = _cloud->Backend();
    if (auth != nullptr) auth->authStateChanged.Add(this, &AuthSystem::AuthStateChanged);
  }
  if (auth != nullptr) AuthStateChanged();
  // Reported even without a backend or a user, so start-up does not wait for a sign-in still under
  // way.
  ReportInitialized();
}

void AuthSystem::AuthStateChanged() {
  Log::Message("AuthStateChanged: " + DebugInfo());
  const std::optional<engine::CloudUser>& current = auth->CurrentUser();
  if (!current) {
    if (user) {
      Log::Message("AuthStateChanged: Logged OUT!");
      _isCloudAuthenticated->SetValue(false);
    }
    user.reset();
    // Losing the user leads straight to a new anonymous sign-in, if the services can be reached.
    Signin();
    return;
  }
  // The same user again changes nothing: no sign-in, no second announcement.
  if (user && user->id == current->id) return;
  // The user is stored before the flag is set, because listeners of the flag read UserId().
  user = current;
  Log::Message("AuthStateChanged: Logged IN!");
  if (_gameAnalytics != nullptr) _gameAnalytics->SetCustomUserId(user->id);
  _isCloudAuthenticated->SetValue(true);
  ReportInitialized();
}

void AuthSystem::Signin() {
  // One request at a time: AuthStateChanged can run again while a sign-in is pending. When offline
  // nothing is scheduled here; the next AuthStateChanged without a user tries again.
  if (signingIn_ || !_cloud->CanReach()) return;
  signingIn_ = true;
  auth->SignInAnonymously(
      [this](const engine::CloudResult& result) { Dispatcher::RunOnMain([this, result] { OnSigninEnded(result); }); });
}

void AuthSystem::OnSigninEnded(const engine::CloudResult& result) {
  // Cleared before the early return, or a sign-in that ended after OnDisable would block later
  // ones.
  signingIn_ = false;
  if (auth == nullptr) return;
  ReportInitialized();
  if (result.outcome == engine::CloudOutcome::Cancelled) {
    Log::Error("The anonymous sign-in was cancelled.");
    return;
  }
  if (result.outcome == engine::CloudOutcome::Failed) {
    Log::Error("The anonymous sign-in met an error: " + result.error);
    return;
  }
  _isCloudAuthenticated->SetValue(true);
  const std::optional<engine::CloudUser>& signedIn = auth->CurrentUser();
  Log::Message("User signed in successfully: {0} ({1})", "", 0, signedIn ? signedIn->displayName : std::string(),
               signedIn ? signedIn->id : std::string());
}

void AuthSystem::Logout() {
  if (auth != nullptr) auth->SignOut();
}

std::string AuthSystem::DebugInfo() const {
  return "20" + Name() + "\n" + "    _isCloudAuthenticated: " + (_isCloudAuthenticated->Value() ? "True" : "False") +
         "\n" + "    _UserId: " + UserId() + "\n" + "    _Name: " + DisplayName() + "\n";
}

IRONCOURSE_TYPE(AuthSystem, Core::BrenvikSystem);

}  // namespace Brenvik::Systems::Auth
