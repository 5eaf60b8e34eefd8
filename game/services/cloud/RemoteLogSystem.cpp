/*
 * Turns level, sign-in and gameplay signals into cloud writes. The player's record goes out
 * through WriteUserDocument and level results go from OnLevelEnd to AddLog; both ask UserPath for
 * the place and skip the document when it gives none. writtenFor_ holds the user whose record was
 * last sent, which stops repeated sign-in signals from sending it again and tells OnCountryCode
 * whether a sent record needs updating. Results come back through the dispatcher to Report, which
 * only logs them.
 */
#include "game/services/cloud/RemoteLogSystem.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/Time.h"
#include "engine/platform/WallClock.h"
#include "game/core/Dispatcher.h"
#include "game/core/Log.h"

namespace Brenvik {

using Systems::Utility::Dispatcher;
using Systems::Utility::Log;

namespace {

// The analytics event's time, in the desktop's general date and time form.
std::string GeneralDateTime(engine::WallClock::TimePoint time) {
  // Turns YYYY-MM-DDTHH:MM:SSZ into YYYY-MM-DD HH:MM:SS: the date fills indexes 0 to 9, so index
  // 10 is the T, and the last character is the Z. This relies on the UTC form with its closing Z.
  std::string text = engine::WallClock::Iso8601(time);
  text[10] = ' ';
  text.pop_back();
  return text;
}

}  // namespace

void RemoteLogSystem::Describe(engine::TypeBuilder<RemoteLogSystem>& type) {
  type.RequiredField("_countriesService", &RemoteLogSystem::_countriesService)
      .RequiredField("_levelVariable", &RemoteLogSystem::_levelVariable)
      .RequiredField("_cashVariable", &RemoteLogSystem::_cashVariable)
      .RequiredField("_authSystem", &RemoteLogSystem::_authSystem)
      .RequiredField("_isCloudAuthenticated", &RemoteLogSystem::_isCloudAuthenticated)
      .RequiredField("_cloud", &RemoteLogSystem::_cloud)
      .RequiredField("_onLevelEnd", &RemoteLogSystem::_onLevelEnd)
      .RequiredField("_onGameplayStart", &RemoteLogSystem::_onGameplayStart)
      .RequiredField("_destructibles", &RemoteLogSystem::_destructibles)
      .RequiredField("_destroyed", &RemoteLogSystem::_destroyed)
      .Field("_wonLogName", &RemoteLogSystem::_wonLogName)
      .Field("_failedLogName", &RemoteLogSystem::_failedLogName);
}

void RemoteLogSystem::OnEnable() {
  BrenvikSystem::OnEnable();
  // These pointers are used without null tests, here and in OnDisable; Describe registers them as
  // required. Each subscription needs its counterpart in OnDisable.
  _levelVariable->onValueChanged.Add(this, &RemoteLogSystem::OnLevelChanged);
  _isCloudAuthenticated->onValueChanged.Add(this, &RemoteLogSystem::OnAuthenticationChanged);
  _onLevelEnd->Subscribe(this, &RemoteLogSystem::OnLevelEnd);
  _onGameplayStart->Subscribe(this, &RemoteLogSystem::OnGameplayStart);
}

void RemoteLogSystem::OnDisable() {
  BrenvikSystem::OnDisable();
  _levelVariable->onValueChanged.Remove(this, &RemoteLogSystem::OnLevelChanged);
  _isCloudAuthenticated->onValueChanged.Remove(this, &RemoteLogSystem::OnAuthenticationChanged);
  _onLevelEnd->Unsubscribe(this, &RemoteLogSystem::OnLevelEnd);
  _onGameplayStart->Unsubscribe(this, &RemoteLogSystem::OnGameplayStart);
}

void RemoteLogSystem::Initialize() {
  Log::Message("Enabling data collection.");
  engine::CloudBackend* cloud = _cloud->Backend();
  if (cloud != nullptr) cloud->SetAnalyticsCollectionEnabled(true);
  Log::Message("Set user properties.");
  // The desktop's services have no dependencies to check first: the login event goes at once.
  if (cloud != nullptr) cloud->LogEvent("login", engine::Json::object());
  // Initialisation is reported below without waiting for this answer. A code that comes after the
  // record was sent causes a second write.
  _countriesService->GetCountryCode([this](const std::optional<std::string>& code) { OnCountryCode(code); });
  BrenvikSystem::Initialize();
  ReportInitialized();
}

void RemoteLogSystem::OnCountryCode(const std::optional<std::string>& code) {
  // Compared before the old code is overwritten. If no record has been sent yet, storing the code
  // is enough, since the first write will include it. The same code again, or again none, writes
  // nothing.
  const bool changed = code != _countryCode;
  _countryCode = code;
  if (changed && !writtenFor_.empty()) WriteUserDocument();
}

// Needs no test for a user, because WriteUserDocument returns early while there is none.
void RemoteLogSystem::OnLevelChanged() { WriteUserDocument(); }

void RemoteLogSystem::OnAuthenticationChanged() {
  // The record is written as soon as the user is known, once per user and run; later changes of
  // the level write it again.
  if (_isCloudAuthenticated->Value() && !_authSystem->UserId().empty() && _authSystem->UserId() != writtenFor_) {
    WriteUserDocument();
  }
}

// A path also means that the backend exists, so a caller holding one may use _cloud->Backend()
// without another test.
std::optional<engine::CloudPath> RemoteLogSystem::UserPath() {
  const std::string userId = _authSystem->UserId();
  if (userId.empty() || _cloud->Backend() == nullptr) return std::nullopt;
  return engine::CloudPath::Of({"users", userId});
}

void RemoteLogSystem::WriteUserDocument() {
  const std::optional<engine::CloudPath> path = UserPath();
  if (!path) return;
  // An unknown country is written as an explicit null, so the field is present either way. Level 3
  // with cash 250 and no code gives {"data": {"level": 3, "cash": 250, "country": null}}. Cash is
  // read at the time of writing; a change of cash alone does not trigger a write.
  const engine::Json country = _countryCode ? engine::Json(*_countryCode) : engine::Json(nullptr);
  const engine::Json document = {
      {"data", {{"level", _levelVariable->Value()}, {"cash", _cashVariable->Value()}, {"country", country}}}};
  // Marks the record as sent, not as stored: after a failed write, another sign-in signal for the
  // same user does not repeat it, but the next level change does.
  writtenFor_ = _authSystem->UserId();
  _cloud->Backend()->SetDocument(*path, document, [this](const engine::CloudResult& result) {
    Dispatcher::RunOnMain([this, result] { Report(result, "User data update"); });
  });
}

void RemoteLogSystem::OnGameplayStart() { levelStartTime_ = engine::Time::GameTime(); }

void RemoteLogSystem::OnLevelEnd(bool won) {
  // Subtracted as doubles and narrowed afterwards, so a short level late in a long run keeps its
  // precision: 3725.5 - 3600.25 gives 125.25 seconds.
  const float seconds = static_cast<float>(engine::Time::GameTime() - levelStartTime_);
  AddLog(won ? _wonLogName : _failedLogName, static_cast<float>(_levelVariable->Value()), seconds,
         DestructionPercentage(_destructibles->Value(), _destroyed->Value()));
  // Reset only after AddLog has been given the percentage; the other way round, every level would
  // be logged with 0.
  _destructibles->SetValue(0);
  _destroyed->SetValue(0);
}

void RemoteLogSystem::AddLog(const std::string& logName, float level, float time, float destructionPercentage) {
  // One clock reading serves both the document and the analytics event, so their timestamps agree.
  const engine::WallClock::TimePoint now = engine::WallClock::Now();
  const engine::Json document = {{"ev_type", logName},
                                 {"level", level},
                                 {"level_duration", time},
                                 {"timestamp", engine::WallClock::Iso8601(now)},
                                 {"destruction_percentage", destructionPercentage}};
  engine::CloudBackend* cloud = _cloud->Backend();
  if (cloud == nullptr) return;
  // The analytics event needs only a backend, so it is sent even when no user is known; the log
  // document below needs the user's path as well.
  cloud->LogEvent(logName, {{"level", level},
                            {"level_duration", time},
                            {"destruction_percentage", destructionPercentage},
                            {"timestamp", GeneralDateTime(now)}});
  const std::optional<engine::CloudPath> path = UserPath();
  if (!path) return;
  cloud->AddDocument(path->Child("logs"), document, [this](const engine::CloudResult& result) {
    Dispatcher::RunOnMain([this, result] { Report(result, "Log update"); });
  });
}

void RemoteLogSystem::Report(const engine::CloudResult& result, const std::string& what) {
  switch (result.outcome) {
    case engine::CloudOutcome::Done:
      Log::Message(what + " completed.");
      break;
    // Queued is not a failure: the backend keeps the write, and CloudServices asks it regularly to
    // retry.
    case engine::CloudOutcome::Queued:
      Log::Message(what + " queued until the cloud service can be reached.");
      break;
    case engine::CloudOutcome::Failed:
    case engine::CloudOutcome::Cancelled:
      Log::Message(what + " failed: " + result.error);
      break;
  }
}

float RemoteLogSystem::DestructionPercentage(int destructibles, int destroyed) {
  // Besides avoiding a division by zero, this keeps the clamp below valid, as its upper bound must
  // not be less than 0.
  if (destructibles <= 0) return 0.0f;
  // The clamp keeps the result between 0 and 100: of 8 objects, 6 destroyed give 75, and a count
  // of 9 gives 100 rather than 112.5.
  return 100.0f * static_cast<float>(std::clamp(destroyed, 0, destructibles)) / static_cast<float>(destructibles);
}

IRONCOURSE_TYPE(RemoteLogSystem, Systems::Core::BrenvikSystem);

}  // namespace Brenvik
