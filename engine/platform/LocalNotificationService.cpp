/*
 * Keeps channels and pending notifications in memory and mirrors them to one JSON file:
 * construction loads it, and each change saves it whole again. Schedule takes a notification for a
 * registered channel and gives it an id; PresentDue, called with the current time, moves the due
 * ones out, saves, and then shows them. The conversion helpers define the file's format in both
 * directions, so a key changed in one has to change in its counterpart.
 */
#include "engine/platform/LocalNotificationService.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "engine/core/Json.h"
#include "engine/core/LogSink.h"
#include "engine/platform/DesktopNotifier.h"
#include "engine/platform/WholeFile.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

const char* StyleName(NotificationStyle style) { return style == NotificationStyle::BigText ? "BigText" : "Default"; }

Json ChannelJson(const NotificationChannel& channel) {
  return {{"id", channel.id},
          {"name", channel.name},
          {"description", channel.description},
          {"importance", channel.importance}};
}

// The time is stored in whole seconds, so a fraction of a second in fireTime is gone after a
// reload.
Json NotificationJson(const LocalNotification& notification) {
  return {{"id", notification.id},
          {"channel", notification.channelId},
          {"title", notification.title},
          {"text", notification.text},
          {"fireTime", WallClock::Iso8601(notification.fireTime)},
          {"largeIcon", notification.largeIcon},
          {"style", StyleName(notification.style)},
          {"autoCancel", notification.autoCancel},
          {"intentData", notification.intentData}};
}

NotificationChannel ChannelFrom(const Json& json) {
  return {json.at("id").get<std::string>(), json.at("name").get<std::string>(),
          json.at("description").get<std::string>(), json.at("importance").get<int>()};
}

// A missing key or a value of the wrong type throws, which makes Load give up the whole file, not
// just this entry. An unknown style is milder: it reads as Default.
LocalNotification NotificationFrom(const Json& json) {
  const std::optional<WallClock::TimePoint> fireTime = WallClock::FromIso8601(json.at("fireTime").get<std::string>());
  if (!fireTime) throw std::runtime_error("a fire time is not a UTC time");
  LocalNotification notification;
  notification.id = json.at("id").get<int>();
  notification.channelId = json.at("channel").get<std::string>();
  notification.title = json.at("title").get<std::string>();
  notification.text = json.at("text").get<std::string>();
  notification.fireTime = *fireTime;
  notification.largeIcon = json.at("largeIcon").get<std::string>();
  notification.style =
      json.at("style").get<std::string>() == "BigText" ? NotificationStyle::BigText : NotificationStyle::Default;
  notification.autoCancel = json.at("autoCancel").get<bool>();
  notification.intentData = json.at("intentData").get<std::string>();
  return notification;
}

// The desktop's three urgencies for the channel's five importances.
int UrgencyOf(int importance) { return importance >= 4 ? 2 : importance == 3 ? 1 : 0; }

}  // namespace

LocalNotificationService::LocalNotificationService(fs::path file, std::unique_ptr<DesktopNotifier> desktop)
    : file_(std::move(file)), desktop_(std::move(desktop)) {
  Load();
}

LocalNotificationService::~LocalNotificationService() = default;

void LocalNotificationService::Load() {
  RemoveAbandonedWrites(file_);
  std::error_code missing;
  if (!fs::exists(file_, missing)) return;
  try {
    const Json json = ParseJson(ReadWholeFile(file_, kMaxFileBytes), file_.filename().string());
    // Both lists are built aside and moved in after the last read that can throw, so a bad entry
    // halfway leaves the service empty rather than half loaded.
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> pending;
    for (const Json& channel : json.at("channels")) channels.push_back(ChannelFrom(channel));
    for (const Json& notification : json.at("pending")) pending.push_back(NotificationFrom(notification));
    // Ids start at 1, so a stored counter of 0 or below is raised to it.
    nextId_ = std::max(1, json.at("nextId").get<int>());
    channels_ = std::move(channels);
    pending_ = std::move(pending);
  } catch (const std::exception& error) {
    LogSink::Warning("The pending notifications in " + file_.string() + " cannot be read (" + error.what() +
                     "); the next change replaces them");
  }
}

void LocalNotificationService::Save() {
  Json json = {{"channels", Json::array()}, {"pending", Json::array()}, {"nextId", nextId_}};
  for (const NotificationChannel& channel : channels_) json["channels"].push_back(ChannelJson(channel));
  for (const LocalNotification& notification : pending_) json["pending"].push_back(NotificationJson(notification));
  try {
    WriteWholeFile(file_, json.dump(2) + "\n");
  } catch (const std::exception& error) {
    if (!saveFailing_) LogSink::Error(std::string("The notifications cannot be saved: ") + error.what());
    saveFailing_ = true;
    return;
  }
  saveFailing_ = false;
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel) {
  const auto same = std::find_if(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& held) { return held.id == channel.id; });
  if (same != channels_.end()) {
    *same = channel;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

int LocalNotificationService::Schedule(LocalNotification notification) {
  const bool known = std::any_of(channels_.begin(), channels_.end(),
                                 [&](const NotificationChannel& held) { return held.id == notification.channelId; });
  // Checked before the counter moves, so a refused notification uses up no id and writes nothing.
  if (!known) throw std::invalid_argument("no notification channel \"" + notification.channelId + "\"");
  // Overwrites any id the caller set. The counter has moved on before Save runs: after id 5 the
  // file holds nextId 6, so a restart does not hand out 5 again.
  notification.id = nextId_++;
  pending_.push_back(std::move(notification));
  Save();
  return pending_.back().id;
}

void LocalNotificationService::CancelAll() {
  pending_.clear();
  Save();
}

int LocalNotificationService::PresentDue(WallClock::TimePoint now) {
  // Later ones move to the front and due ones to the back, each group keeping its order. With now
  // at 10 and times 5, 20, 10 the result is 20 | 5, 10: a time equal to now counts as due.
  const auto firstDue = std::stable_partition(pending_.begin(), pending_.end(),
                                              [&](const LocalNotification& held) { return held.fireTime > now; });
  if (firstDue == pending_.end()) return 0;
  const std::vector<LocalNotification> due(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
  pending_.erase(firstDue, pending_.end());
  // Saved before anything is shown: once the write has succeeded, a crash while showing cannot
  // bring the same notifications back at the next start.
  Save();
  for (const LocalNotification& notification : due) Show(notification);
  return static_cast<int>(due.size());
}

void LocalNotificationService::Show(const LocalNotification& notification) {
  const auto channel = std::find_if(channels_.begin(), channels_.end(),
                                    [&](const NotificationChannel& held) { return held.id == notification.channelId; });
  // Load does not check channel ids against the channel list, so a pending notification may name
  // one that is missing; it is shown with the default importance, 3.
  const int importance = channel != channels_.end() ? channel->importance : 3;
  std::string error;
  if (desktop_ != nullptr && desktop_->Show(notification.title, notification.text, UrgencyOf(importance), error))
    return;
  if (!error.empty()) LogSink::Warning("The desktop did not show a notification: " + error);
  LogSink::Info("Notification: " + notification.title + ": " + notification.text);
}

}  // namespace engine
