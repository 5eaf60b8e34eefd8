/*
 * Turns JSON into constraint flags, checking numbers against the known bits and looking names up
 * one at a time. The output is assigned only once the whole input is accepted, and the code after
 * each Fail call relies on Fail not returning.
 */
#include "engine/physics/RigidbodyConstraints.h"

#include <string>

namespace engine {
namespace {

constexpr std::uint32_t kAllFlags = static_cast<std::uint32_t>(RigidbodyConstraints::FreezeAll);

RigidbodyConstraints ReadName(const Json& json, ReadContext& context) {
  if (!json.is_string()) context.Fail("expected a constraint name, got " + DescribeJsonType(json));
  const auto found = EnumFromName<RigidbodyConstraints>(json.get<std::string>());
  if (!found) context.Fail("\"" + json.get<std::string>() + "\" is not a rigid body constraint");
  return *found;
}

}  // namespace

void Codec<RigidbodyConstraints>::Read(RigidbodyConstraints& value, const Json& json, ReadContext& context) {
  if (json.is_number_unsigned() || json.is_number_integer()) {
    const auto bits = json.get<std::int64_t>();
    // The known bits add up to 126: 18 (FreezePositionX and FreezeRotationX) passes, while 1 and
    // 128 fail. 0 passes as None.
    if (bits < 0 || (static_cast<std::uint64_t>(bits) & ~std::uint64_t{kAllFlags}) != 0) {
      context.Fail("the constraint bits are 2 to 64 (FreezePositionX to FreezeRotationZ)");
    }
    value = static_cast<RigidbodyConstraints>(bits);
    return;
  }
  if (!json.is_array()) {
    value = ReadName(json, context);
    return;
  }
  // An empty list therefore reads as None.
  RigidbodyConstraints combined = RigidbodyConstraints::None;
  for (std::size_t i = 0; i < json.size(); ++i) {
    const FieldScope scope(context, i);
    combined = combined | ReadName(json[i], context);
  }
  value = combined;
}

}  // namespace engine
