/*
 * Shows desktop notifications through libnotify. Connect is the only way to get an instance, so
 * Show can count on libnotify being initialised; the destructor shuts it down again. Each Show
 * builds one notification, sends it and releases it before returning.
 */
#include "engine/platform/DesktopNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>

namespace engine {

std::unique_ptr<DesktopNotifier> DesktopNotifier::Connect(const std::string& appName) {
  // Without a session bus, GLib would try to start one through the X server: not for a game.
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus == nullptr || *bus == '\0') return nullptr;
  // libnotify's state belongs to the whole process: if it is already initialised it is reused, and
  // appName then has no effect.
  if (notify_is_initted() == FALSE && notify_init(appName.c_str()) == FALSE) return nullptr;
  return std::unique_ptr<DesktopNotifier>(new DesktopNotifier());
}

DesktopNotifier::~DesktopNotifier() {
  if (notify_is_initted() != FALSE) notify_uninit();
}

bool DesktopNotifier::Show(const std::string& title, const std::string& text, int urgency, std::string& error) {
  NotifyNotification* notification = notify_notification_new(title.c_str(), text.c_str(), nullptr);
  // Values outside 0 to 2 fall to the nearest end: -1 is low, 5 is critical.
  notify_notification_set_urgency(notification, urgency <= 0   ? NOTIFY_URGENCY_LOW
                                                : urgency == 1 ? NOTIFY_URGENCY_NORMAL
                                                               : NOTIFY_URGENCY_CRITICAL);
  // GLib expects this to start as null and fills it only on failure; the caller then owns it and
  // frees it. Without a failure, `error` keeps its old content.
  GError* failure = nullptr;
  const bool shown = notify_notification_show(notification, &failure) != FALSE;
  if (failure != nullptr) {
    error = failure->message;
    g_error_free(failure);
  }
  // Gives up the reference that notify_notification_new handed over.
  g_object_unref(G_OBJECT(notification));
  return shown;
}

}  // namespace engine
