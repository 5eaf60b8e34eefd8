/*
 * Builds log lines and hands them to the platform sink. Message, Warning and Error differ only in
 * severity and meet in Write, which applies the level threshold and adds the prefix. Format is a
 * single left-to-right scan that either returns the whole text or throws, so a bad format never
 * yields a partial line.
 */
#include "game/core/Log.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/LogSink.h"

namespace Brenvik::Systems::Utility {
namespace {

void Write(engine::LogLevel severity, std::string_view message, std::string_view prefix, int level) {
  // With the threshold at 0, level 0 is written and level -1 is dropped.
  if (level < Log::_logLevel) return;
  std::string line(prefix);
  line += ": ";
  line += message;
  engine::LogSink::Write(severity, line);
}

// An unclosed "{", a placeholder that is not a number or one past the arguments.
std::invalid_argument BadFormat(std::string_view format) {
  return std::invalid_argument("bad composite format: " + std::string(format));
}

}  // namespace

void Log::Message(std::string_view message, std::string_view prefix, int level) {
  Write(engine::LogLevel::Info, message, prefix, level);
}

void Log::Warning(std::string_view message, std::string_view prefix, int level) {
  Write(engine::LogLevel::Warning, message, prefix, level);
}

void Log::Error(std::string_view message, std::string_view prefix, int level) {
  Write(engine::LogLevel::Error, message, prefix, level);
}

void Log::TemporaryCode(int level) { Message("This feature is still Work in Progress!", "", level); }

std::string Log::Format(std::string_view format, const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // Doubled braces are tested before placeholders, so "{{{0}}}" with the argument "a" gives
    // "{a}". A single "}" outside a placeholder is copied as it stands.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      text += c;
      ++i;
      continue;
    }
    if (c != '{') {
      text += c;
      continue;
    }
    const std::size_t close = format.find('}', i);
    if (close == std::string_view::npos) throw BadFormat(format);
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(format.data() + i + 1, format.data() + close, index);
    // The number must fill the space between the braces exactly: "{}" has no digits and "{0:x}"
    // stops short of the brace, so both throw.
    if (error != std::errc{} || end != format.data() + close || index >= arguments.size()) throw BadFormat(format);
    text += arguments[index];
    // Leaves `i` on the closing brace; the loop's own increment steps past it.
    i = close;
  }
  return text;
}

std::string Log::FloatText(double value) {
  // The shortest text that reads back as the same float: 0.5, not 0.500000.
  char buffer[32];
  // Without the cast back to float, 0.1f widened to double would print as 0.10000000149011612.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
  return error == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace Brenvik::Systems::Utility
