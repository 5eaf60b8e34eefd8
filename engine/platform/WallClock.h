#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {

// The calendar time of the device, in UTC, for what the player's clock decides (when return
// notifications fire, the timestamps of logs and analytics), as opposed to the game's clocks
// (engine/core/Time.h). Tests fix it to a chosen instant.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  // "2025-01-31T13:05:09Z": whole seconds, UTC.
  static std::string Iso8601(TimePoint time);
  // Reads that form back; nothing for any other text.
  static std::optional<TimePoint> FromIso8601(const std::string& text);

  // While it exists, Now() reads `time` (and whatever Set moves it to); the real clock again after.
  class Fixed {
   public:
    explicit Fixed(TimePoint time);
    ~Fixed();
    Fixed(const Fixed&) = delete;
    Fixed& operator=(const Fixed&) = delete;
    void Set(TimePoint time);

   private:
    std::optional<TimePoint> previous_;
  };
};

}  // namespace engine
