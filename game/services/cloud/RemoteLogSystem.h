#pragma once

#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "game/core/BrenvikSystem.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/services/cloud/AuthSystem.h"
#include "game/services/cloud/CloudServices.h"
#include "game/services/reachability/CountriesService.h"

namespace Brenvik {

// Keeps the player's record in the cloud store: "users/<user id>" holds {"data": {"level",
// "cash", "country"}}, rewritten when the user becomes known, at every change of the level and
// when the country lookup brings a new code. Every level end adds a log document under
// "users/<user id>/logs" (AddLog) with the level, its result, its duration in game seconds and
// the share of its enemies and explosive objects destroyed, and sends the same as an analytics
// event. Writes go to the cloud services whenever a user is known: the embedded backend needs no
// network, the HTTP backend queues what it cannot send yet.
//
// The destruction share comes from two variables the level content feeds: `_destructibles`
// (enemies and explosive objects placed in the level) and `_destroyed` (those of them destroyed).
// Both are set back to 0 once the level end is logged, so the next level counts afresh.
class RemoteLogSystem : public Systems::Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<RemoteLogSystem>& type);

  void OnEnable() override;
  void OnDisable() override;
  void Initialize() override;
  void AddLog(const std::string& logName, float level, float time, float destructionPercentage);

  // destroyed / destructibles in percent, 0 when there is nothing to destroy.
  static float DestructionPercentage(int destructibles, int destroyed);
  const std::optional<std::string>& CountryCode() const { return _countryCode; }

 private:
  void OnLevelChanged();
  void OnAuthenticationChanged();
  void OnCountryCode(const std::optional<std::string>& code);
  void OnGameplayStart();
  void OnLevelEnd(bool won);
  void WriteUserDocument();
  // The user's path, or nothing while no user is known (or the cloud services cannot start).
  std::optional<engine::CloudPath> UserPath();
  void Report(const engine::CloudResult& result, const std::string& what);

  CountriesService* _countriesService = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _levelVariable = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _cashVariable = nullptr;
  Systems::Auth::AuthSystem* _authSystem = nullptr;
  Systems::Core::ReactiveVariables::BoolVariable* _isCloudAuthenticated = nullptr;
  CloudServices* _cloud = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  Systems::Core::Events::SimpleEvent* _onGameplayStart = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _destructibles = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _destroyed = nullptr;
  std::string _wonLogName = "level_won";
  std::string _failedLogName = "level_failed";

  std::optional<std::string> _countryCode;
  double levelStartTime_ = 0.0;
  std::string writtenFor_;
};

}  // namespace Brenvik
