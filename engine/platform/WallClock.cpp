/*
 * Reads the system clock unless a Fixed has set an instant, and converts times to and from one UTC
 * text form.
 */
#include "engine/platform/WallClock.h"

#include <time.h>

#include <ctime>

namespace engine {
namespace {

std::optional<WallClock::TimePoint>& FixedTime() {
  static std::optional<WallClock::TimePoint> fixed;
  return fixed;
}

}  // namespace

WallClock::TimePoint WallClock::Now() { return FixedTime().value_or(std::chrono::system_clock::now()); }

std::string WallClock::Iso8601(TimePoint time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  ::gmtime_r(&seconds, &utc);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return std::string(text, length);
}

std::optional<WallClock::TimePoint> WallClock::FromIso8601(const std::string& text) {
  std::tm utc{};
  const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &utc);
  // strptime stops where the pattern ends, so text left over after the "Z" is refused here.
  if (end == nullptr || *end != '\0') return std::nullopt;
  // timegm takes the fields as UTC; mktime would shift them by the local time zone.
  return std::chrono::system_clock::from_time_t(::timegm(&utc));
}

WallClock::Fixed::Fixed(TimePoint time) : previous_(FixedTime()) { FixedTime() = time; }

// Puts back the instant of an outer Fixed if there was one.
WallClock::Fixed::~Fixed() { FixedTime() = previous_; }

void WallClock::Fixed::Set(TimePoint time) { FixedTime() = time; }

}  // namespace engine
