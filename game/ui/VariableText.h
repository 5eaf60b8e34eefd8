#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Brenvik::Systems::Core::UIElements {

// What a variable display shows for a value: the number alone when `context` is empty, otherwise
// the pattern with the number in place of {0} ("Level {0}" → "Level 5"; "{{" and "}}" are braces).
// A pattern that is not a valid format is reported against `display` and the number shown alone.
std::string VariableText(std::string_view context, std::int64_t value, const engine::Component& display);
// Floats in their shortest general form: 0.5, 12, 1e+20.
std::string VariableText(std::string_view context, float value, const engine::Component& display);

}  // namespace Brenvik::Systems::Core::UIElements
