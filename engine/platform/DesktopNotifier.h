#pragma once

#include <memory>
#include <string>

namespace engine {

// The desktop's notification service (through libnotify and the session bus): shows a
// notification now. Nothing of it outlives the game, so it only serves notifications that come
// due while the game runs.
class DesktopNotifier {
 public:
  // nullptr when the desktop has no notification service to reach: no session bus is named in
  // the environment, or libnotify cannot start.
  static std::unique_ptr<DesktopNotifier> Connect(const std::string& appName);
  ~DesktopNotifier();
  DesktopNotifier(const DesktopNotifier&) = delete;
  DesktopNotifier& operator=(const DesktopNotifier&) = delete;

  // `urgency`: 0 low, 1 normal, 2 critical. False, with the reason, when it could not be shown.
  bool Show(const std::string& title, const std::string& text, int urgency, std::string& error);

 private:
  DesktopNotifier() = default;
};

}  // namespace engine
