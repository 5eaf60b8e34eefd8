#pragma once

#include <cstdint>

#include "engine/core/Codec.h"
#include "engine/core/Enum.h"

namespace engine {

// The world axes along which a body may not move or about which it may not turn. Flags combine
// with |; data writes one name, a list of names, or the integer.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};
IRONCOURSE_ENUM(RigidbodyConstraints, None, FreezePositionX, FreezePositionY, FreezePositionZ, FreezeRotationX,
                FreezeRotationY, FreezeRotationZ, FreezePosition, FreezeRotation, FreezeAll);

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
// Whether every flag of `flags` is set in `constraints`.
constexpr bool HasConstraints(RigidbodyConstraints constraints, RigidbodyConstraints flags) {
  return (static_cast<std::uint32_t>(constraints) & static_cast<std::uint32_t>(flags)) ==
         static_cast<std::uint32_t>(flags);
}

template <>
struct Codec<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
  static void Read(RigidbodyConstraints& value, const Json& json, ReadContext& context);
  static Json Write(const RigidbodyConstraints& value) { return static_cast<std::uint32_t>(value); }
  static Json Schema() { return "constraint names, a list of them, or their bits"; }
};

}  // namespace engine
