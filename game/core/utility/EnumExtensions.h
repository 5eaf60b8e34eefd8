#pragma once

#include <optional>
#include <type_traits>

#include "engine/core/Enum.h"

namespace Brenvik::Systems::Utility::EnumExtensions {

// The integer of a value defined in the enumeration, otherwise no value.
template <engine::NamedEnum E>
std::optional<int> EnumToInt(E value) {
  if (engine::EnumName(value).empty()) return std::nullopt;
  return static_cast<int>(static_cast<std::underlying_type_t<E>>(value));
}

}  // namespace Brenvik::Systems::Utility::EnumExtensions
