/*
 * Turns a list of hour offsets into stored notifications and shows those that fall due during
 * play. OnEnable works in a fixed order: it opens the store, empties it, fills it again and then
 * starts a repeating check, which OnDisable stops before it releases the store. Each entry takes
 * its text from FormatMessage and its wait from DelaySeconds, and SetupNotification stores the
 * result. The calls into service_ are guarded against null, because the store may have failed to
 * open.
 */
#include "game/services/notifications/LocalNotificationSystem.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/app/World.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/core/LogSink.h"
#include "engine/core/Random.h"
#include "engine/platform/AppDataDirectory.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/WallClock.h"
#include "engine/render/RenderModule.h"
#include "engine/schedule/Scheduler.h"
#include "engine/schedule/Waits.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::LocalNotifications {
namespace {

using engine::WallClock;

// How often the set is looked at for notifications that came due while the game runs.
constexpr float kPresentInterval = 1.0f;

// Gives 0 to 23 in UTC whatever the machine's time zone; 17:45 UTC gives 17, with the minutes
// dropped.
int UtcHour(WallClock::TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  return utc.tm_hour;
}

// Only a run with a window shows notifications on the desktop; headless runs and tests log them.
std::unique_ptr<engine::DesktopNotifier> DesktopIfWindowed() {
  engine::World* world = engine::World::CurrentOrNull();
  const engine::RenderModule* render = world != nullptr ? world->Module<engine::RenderModule>() : nullptr;
  // A missing world, render module or window gives nullptr, and the service is then built without
  // a desktop notifier.
  if (render == nullptr || render->GetWindow() == nullptr) return nullptr;
  return engine::DesktopNotifier::Connect("Iron Course");
}

}  // namespace

void LocalNotificationSystem::Describe(engine::TypeBuilder<LocalNotificationSystem>& type) {
  // _lastLevel is required because ScheduleReturnNotification dereferences it without a null test.
  type.Field("_hrsIntervals", &LocalNotificationSystem::_hrsIntervals)
      .Field("_titleKey", &LocalNotificationSystem::_titleKey)
      .Field("_messageKey", &LocalNotificationSystem::_messageKey)
      .RequiredField("_lastLevel", &LocalNotificationSystem::_lastLevel);
  type.Method("ClearAllNotifications", &LocalNotificationSystem::ClearAllNotifications)
      .Method("RequestNotificationsAuthorization", &LocalNotificationSystem::RequestNotificationsAuthorization);
}

void LocalNotificationSystem::OnLoaded(engine::ReadContext& context, const std::filesystem::path& /*dataFolder*/) {
  const auto negative = [](float hours) { return hours < 0.0f; };
  // A negative entry could put the fire time in the past: -10 hours at 20 UTC gives -10 + 4 = -6
  // hours. An empty list passes and schedules nothing.
  if (std::any_of(_hrsIntervals.begin(), _hrsIntervals.end(), negative)) {
    context.Fail("every entry of \"_hrsIntervals\" must be 0 or more hours");
  }
}

void LocalNotificationSystem::OnEnable() {
  try {
    service_ = std::make_unique<engine::LocalNotificationService>(engine::AppDataDirectory::Path() / kFileName,
                                                                  DesktopIfWindowed());
  } catch (const std::exception& error) {
    // service_ is not assigned when the constructor throws, so leaving here means nothing is
    // scheduled and no check is started.
    Utility::Log::Error(std::string("The notifications cannot be kept: ") + error.what());
    return;
  }
  // Cancelling has to come first: after scheduling it would wipe the new set too, and without it
  // each start would add to the set kept from the last run.
  ClearAllNotifications();
  ScheduleReturnNotification();
  if (engine::Scheduler::CurrentOrNull() != nullptr) {
    // The callback holds a bare `this`, so the handle is kept for OnDisable to kill.
    presenting_ = engine::Scheduler::CallRepeating(kPresentInterval, [this] {
      if (service_ != nullptr) service_->PresentDue(WallClock::Now());
    });
  }
}

void LocalNotificationSystem::OnDisable() {
  presenting_.Kill();
  service_.reset();
}

void LocalNotificationSystem::ScheduleReturnNotification() {
  _scheduled = true;
  for (const float hours : _hrsIntervals) {
    // Built inside the loop, so each entry draws its own number, while the level is the one held
    // now and not the one reached when the notification appears.
    const std::string text = FormatMessage(_messageKey, engine::Random::Range(1, 6), _lastLevel->Value());
    // One reading of the hour serves both the log line and the delay. At 18 UTC an entry of 10
    // logs 6 and 36000 seconds, while the delay comes to 57600.
    const int utcHour = UtcHour(WallClock::Now());
    engine::LogSink::Info("hrsToMorningUTC: " + std::to_string(24 - utcHour) +
                          " added: " + Utility::Log::Text(hours * 3600.0f));
    SetupNotification(DelaySeconds(hours, utcHour), _titleKey, text);
  }
}

void LocalNotificationSystem::SetupNotification(long delayInSeconds, const std::string& title,
                                                const std::string& message) {
  if (service_ == nullptr) return;
  service_->RegisterChannel({kChannelId, "Noctra Channel", "Noctra Notifications", 3});
  engine::LocalNotification notification;
  notification.channelId = kChannelId;
  notification.title = title;
  notification.text = message;
  // The clock is cut to whole seconds before the delay is added: 12:00:00.9 plus 60 seconds is due
  // at 12:01:00.
  notification.fireTime =
      std::chrono::floor<std::chrono::seconds>(WallClock::Now()) + std::chrono::seconds(delayInSeconds);
  notification.largeIcon = "icon_large";
  notification.style = engine::NotificationStyle::BigText;
  notification.autoCancel = true;
  notification.intentData = "open_from_notification";
  service_->Schedule(std::move(notification));
}

void LocalNotificationSystem::ClearAllNotifications() {
  if (service_ != nullptr) service_->CancelAll();
  _scheduled = false;
}

void LocalNotificationSystem::RequestNotificationsAuthorization() {
  // A desktop asks no permission: the routine only keeps the shape of the phone's request.
  engine::Scheduler::Start(WaitOneSlowTick(), engine::Segment::SlowUpdate);
}

engine::Routine LocalNotificationSystem::WaitOneSlowTick() { co_await engine::NextFrame(); }

// One pass from left to right: "Level {1}, {0} left" with number 3 and level 12 gives "Level 12, 3
// left", while "{2}" is copied character by character.
std::string LocalNotificationSystem::FormatMessage(std::string_view pattern, int number, int level) {
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const std::string_view rest = pattern.substr(i);
    if (rest.starts_with("{0}") || rest.starts_with("{1}")) {
      text += std::to_string(rest[1] == '0' ? number : level);
      // With the loop's own step this passes the three characters of the mark. Inserted digits go
      // only to the output, so they are not scanned again.
      i += 2;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

long LocalNotificationSystem::DelaySeconds(float hours, int utcHour) {
  // Runs from 1 at 23 UTC to 24 at 0 UTC, so during the first hour of a day the count goes to the
  // following midnight. An entry of 8.5 at 18 UTC waits (8.5 + 6) * 3600 = 52200 seconds.
  const float hoursToMorning = static_cast<float>(24 - utcHour);
  return static_cast<long>((hours + hoursToMorning) * 60.0f * 60.0f);
}

IRONCOURSE_TYPE(LocalNotificationSystem, engine::SharedAsset);

}  // namespace Brenvik::Systems::LocalNotifications
