#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/WallClock.h"

namespace engine {

// A kind of notification the player can tell apart (a phone lists them in the app's settings).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  // 0 (none) to 4 (high); 3 is the service's default.
  int importance = 3;
};

enum class NotificationStyle { Default, BigText };

// One notification to show at a time to come.
struct LocalNotification {
  int id = 0;  // given by Schedule
  std::string channelId;
  std::string title;
  std::string text;
  WallClock::TimePoint fireTime;
  std::string largeIcon;
  NotificationStyle style = NotificationStyle::Default;
  // Gone once the player taps it.
  bool autoCancel = false;
  // Handed back to the game when it is opened from the notification.
  std::string intentData;
};

// The device's local notifications of the game: channels and the set of pending notifications,
// kept in a JSON file (notifications.json in the data directory) that every change rewrites
// whole, atomically. A desktop has no scheduler that outlives the game, so the file is the
// record of what a phone would show; a notification that comes due while the game runs leaves
// the set and is shown through the desktop's notification service when there is one, or written
// to the log.
class LocalNotificationService {
 public:
  // Reads the file. A missing file is an empty set; one that cannot be read is reported in the
  // log and replaced at the next change. `desktop` may be nullptr (headless runs, no desktop).
  LocalNotificationService(std::filesystem::path file, std::unique_ptr<DesktopNotifier> desktop);
  ~LocalNotificationService();
  LocalNotificationService(const LocalNotificationService&) = delete;
  LocalNotificationService& operator=(const LocalNotificationService&) = delete;

  // Registering an id again updates the channel.
  void RegisterChannel(const NotificationChannel& channel);
  // Returns the notification's id. Throws std::invalid_argument for a channel not registered.
  int Schedule(LocalNotification notification);
  void CancelAll();
  // Takes the notifications due at `now` out of the set and shows them; returns how many.
  int PresentDue(WallClock::TimePoint now);

  const std::vector<LocalNotification>& Pending() const { return pending_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }
  const std::filesystem::path& File() const { return file_; }

  // Larger files are not ours and are not read.
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

 private:
  void Load();
  // Errors are logged, once until a write gets through again (a full or read-only disk fails
  // every change alike): a file that cannot be written costs the player the notifications, not
  // the game.
  void Save();
  void Show(const LocalNotification& notification);

  std::filesystem::path file_;
  std::unique_ptr<DesktopNotifier> desktop_;
  std::vector<NotificationChannel> channels_;
  std::vector<LocalNotification> pending_;
  int nextId_ = 1;
  bool saveFailing_ = false;
};

}  // namespace engine
