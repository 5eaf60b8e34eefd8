/*
 * Turns a number into display text in two steps: each overload writes its value as a string, then
 * one shared helper puts that string into the pattern.
 */
#include "game/ui/VariableText.h"

#include <stdexcept>

#include "game/core/Log.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::Core::UIElements {
namespace {

std::string Formatted(std::string_view context, std::string number, const engine::Component& display) {
  if (context.empty()) return number;
  try {
    // The number is passed without being moved, so the catch below can still return it whole.
    return Utility::Log::Format(context, {number});
  } catch (const std::invalid_argument&) {
    UI::ReportMissingPart(display, "valid context: \"" + std::string(context) + "\" is not a pattern with {0}");
    return number;
  }
}

}  // namespace

std::string VariableText(std::string_view context, std::int64_t value, const engine::Component& display) {
  return Formatted(context, std::to_string(value), display);
}

std::string VariableText(std::string_view context, float value, const engine::Component& display) {
  return Formatted(context, Utility::Log::Text(value), display);
}

}  // namespace Brenvik::Systems::Core::UIElements
