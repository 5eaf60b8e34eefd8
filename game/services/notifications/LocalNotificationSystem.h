#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/LocalNotificationService.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/core/Variables.h"

namespace Brenvik::Systems::LocalNotifications {

// The return notifications: when the asset is loaded (each start of the app) every pending
// notification of the game is cancelled and a fresh set is scheduled, one per entry of
// `_hrsIntervals`, due that many hours after the next UTC midnight (shifted by the minutes and
// seconds of now). The set lives in notifications.json in the data directory; one that comes due
// while the game runs is shown (engine/platform/LocalNotificationService.h).
class LocalNotificationSystem : public engine::SharedAsset {
 public:
  static constexpr const char* kChannelId = "channel_id";
  static constexpr const char* kFileName = "notifications.json";

  static void Describe(engine::TypeBuilder<LocalNotificationSystem>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void OnEnable() override;
  void OnDisable() override;

  void SetupNotification(long delayInSeconds, const std::string& title, const std::string& message);
  void ClearAllNotifications();
  void RequestNotificationsAuthorization();

  bool Scheduled() const { return _scheduled; }
  // nullptr when the data directory cannot be used (the reason is logged).
  engine::LocalNotificationService* Service() { return service_.get(); }

  // `pattern` with every "{0}" replaced by `number` and every "{1}" by `level`; any other brace
  // stays as it is, so no pattern can fail.
  static std::string FormatMessage(std::string_view pattern, int number, int level);
  // Seconds from now until `hours` after the next UTC midnight, counted from the whole hour:
  // (hours + 24 - utcHour) hours, in single precision, cut toward zero.
  static long DelaySeconds(float hours, int utcHour);

 private:
  void ScheduleReturnNotification();
  engine::Routine WaitOneSlowTick();

  std::vector<float> _hrsIntervals;
  std::string _titleKey;
  std::string _messageKey;
  Core::ReactiveVariables::IntVariable* _lastLevel = nullptr;
  bool _scheduled = false;

  std::unique_ptr<engine::LocalNotificationService> service_;
  engine::RoutineHandle presenting_;
};

}  // namespace Brenvik::Systems::LocalNotifications
