/*
 * Reads and writes the plain values whose codecs are not templates. Vectors, quaternions and
 * colours are gathered as floats by ReadComponents, by position from an array or by name from an
 * object, and then assigned to the target; integer vectors pass each float through ReadWhole on
 * the way. Checks come before the assignment, and the code after a failed check counts on Fail not
 * returning.
 */
#include "engine/core/Codec.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

float ReadComponent(const Json& json, ReadContext& context) {
  float value = 0.0f;
  Codec<float>::Read(value, json, context);
  return value;
}

// Reads the first `count` numbers of a vector given as an array or as an object with `names`.
template <std::size_t N>
std::array<float, N> ReadComponents(const Json& json, ReadContext& context, const char* const (&names)[N],
                                    std::size_t required = N) {
  // Starts at zero, and object members that are left out stay so: {"y": 2} read as a Vec3 gives
  // (0, 2, 0). The lower limit `required` applies to arrays only.
  std::array<float, N> components{};
  if (json.is_array()) {
    if (json.size() < required || json.size() > N) {
      context.Fail("expected an array of " + std::to_string(required) +
                   (required == N ? "" : " to " + std::to_string(N)) + " numbers, got " + std::to_string(json.size()));
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
      if (!json[i].is_number()) context.Fail("expected numbers in the array, got " + DescribeJsonType(json[i]));
      components[i] = ReadComponent(json[i], context);
    }
    return components;
  }
  if (json.is_object()) {
    for (const auto& [key, value] : json.items()) {
      // N serves as "not found", as real indices end at N - 1. A misspelt member therefore fails
      // instead of being ignored.
      std::size_t index = N;
      for (std::size_t i = 0; i < N; ++i) {
        if (key == names[i]) index = i;
      }
      if (index == N) context.Fail("unexpected member \"" + key + "\"");
      if (!value.is_number()) context.Fail("expected a number for \"" + key + "\", got " + DescribeJsonType(value));
      components[index] = ReadComponent(value, context);
    }
    return components;
  }
  // Must not return: the function has no value to give on this path.
  context.Fail("expected an array or an object, got " + DescribeJsonType(json));
}

// N is deduced from both arguments, so passing three values with two names does not compile.
template <std::size_t N>
Json WriteComponents(const float (&values)[N], const char* const (&names)[N]) {
  Json members = Json::object();
  for (std::size_t i = 0; i < N; ++i) members[names[i]] = values[i];
  return members;
}

// The order matters: a name's position here is the index of its component in the array form and in
// the result.
constexpr const char* kXY[] = {"x", "y"};
constexpr const char* kXYZ[] = {"x", "y", "z"};
constexpr const char* kXYZW[] = {"x", "y", "z", "w"};
constexpr const char* kRGBA[] = {"r", "g", "b", "a"};

int ReadWhole(float value, ReadContext& context) {
  // Tested before the conversion: converting a float beyond an int's range is undefined.
  constexpr float kIntRange = 2147483648.0f;
  // The negated form also catches NaN, for which both comparisons are false. -2147483648 passes
  // and 2147483648 fails, as the largest int is one less.
  if (!(value >= -kIntRange && value < kIntRange)) context.Fail("integer out of range");
  // 2.5 truncates to 2 and is refused; -3.0 equals its truncation and passes.
  if (value != std::trunc(value)) context.Fail("expected whole numbers");
  return static_cast<int>(value);
}

}  // namespace

void Codec<bool>::Read(bool& value, const Json& json, ReadContext& context) {
  // Numbers are not taken for booleans, so 0 and 1 fail here.
  if (!json.is_boolean()) context.Fail("expected true or false, got " + DescribeJsonType(json));
  value = json.get<bool>();
}

void Codec<std::string>::Read(std::string& value, const Json& json, ReadContext& context) {
  if (!json.is_string()) context.Fail("expected a string, got " + DescribeJsonType(json));
  value = json.get<std::string>();
}

void Codec<Vec2>::Read(Vec2& value, const Json& json, ReadContext& context) {
  const auto c = ReadComponents(json, context, kXY);
  value = {c[0], c[1]};
}
Json Codec<Vec2>::Write(const Vec2& value) { return WriteComponents({value.x, value.y}, kXY); }

void Codec<Vec3>::Read(Vec3& value, const Json& json, ReadContext& context) {
  const auto c = ReadComponents(json, context, kXYZ);
  value = {c[0], c[1], c[2]};
}
Json Codec<Vec3>::Write(const Vec3& value) { return WriteComponents({value.x, value.y, value.z}, kXYZ); }

void Codec<Vec4>::Read(Vec4& value, const Json& json, ReadContext& context) {
  const auto c = ReadComponents(json, context, kXYZW);
  value = {c[0], c[1], c[2], c[3]};
}
Json Codec<Vec4>::Write(const Vec4& value) { return WriteComponents({value.x, value.y, value.z, value.w}, kXYZW); }

void Codec<Vec2Int>::Read(Vec2Int& value, const Json& json, ReadContext& context) {
  const auto c = ReadComponents(json, context, kXY);
  value = {ReadWhole(c[0], context), ReadWhole(c[1], context)};
}
// The ints go into the JSON as ints; WriteComponents would turn them into floats.
Json Codec<Vec2Int>::Write(const Vec2Int& value) { return Json{{"x", value.x}, {"y", value.y}}; }

void Codec<Vec3Int>::Read(Vec3Int& value, const Json& json, ReadContext& context) {
  const auto c = ReadComponents(json, context, kXYZ);
  value = {ReadWhole(c[0], context), ReadWhole(c[1], context), ReadWhole(c[2], context)};
}
Json Codec<Vec3Int>::Write(const Vec3Int& value) { return Json{{"x", value.x}, {"y", value.y}, {"z", value.z}}; }

void Codec<Quat>::Read(Quat& value, const Json& json, ReadContext& context) {
  // Only an array of three means Euler angles. An object is always read as a quaternion, even
  // without "w", which is then 0.
  if (json.is_array() && json.size() == 3) {
    const auto c = ReadComponents(json, context, kXYZ);
    value = EulerRotation({c[0], c[1], c[2]});
    return;
  }
  const auto c = ReadComponents(json, context, kXYZW);
  // The data has w last but the constructor takes it first, hence c[3] in front.
  const Quat q{c[3], c[0], c[1], c[2]};
  // A quaternion this short gives no usable rotation. Longer ones are scaled to unit length: [0,
  // 0, 0, 2] becomes [0, 0, 0, 1].
  if (glm::length(q) < kEpsilon) context.Fail("a rotation quaternion must not be zero");
  value = glm::normalize(q);
}
Json Codec<Quat>::Write(const Quat& value) { return WriteComponents({value.x, value.y, value.z, value.w}, kXYZW); }

void Codec<Color>::Read(Color& value, const Json& json, ReadContext& context) {
  if (json.is_string()) {
    if (!ParseHexColor(json.get<std::string>(), value)) {
      context.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"" + json.get<std::string>() + "\"");
    }
    return;
  }
  std::array<float, 4> c = ReadComponents(json, context, kRGBA, 3);
  // ReadComponents leaves a missing alpha at 0, which would make the colour fully transparent, so
  // both forms without alpha are made opaque here. An explicit alpha of 0 is kept.
  if (json.is_array() && json.size() == 3) c[3] = 1.0f;
  if (json.is_object() && !json.contains("a")) c[3] = 1.0f;
  value = {c[0], c[1], c[2], c[3]};
}
Json Codec<Color>::Write(const Color& value) { return WriteComponents({value.r, value.g, value.b, value.a}, kRGBA); }

bool ParseHexColor(std::string_view text, Color& color) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  // Alpha starts at 1 and is overwritten only when the text has a fourth pair. "#FF8000" gives 1,
  // 128/255 (about 0.502), 0 and 1.
  float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  for (std::size_t i = 0; i < text.size() / 2; ++i) {
    unsigned byte = 0;
    const char* first = text.data() + i * 2;
    const auto [end, error] = std::from_chars(first, first + 2, byte, 16);
    // from_chars stops at the first character that is no hex digit without reporting an error, so
    // "1G" is caught by the end test alone.
    if (error != std::errc{} || end != first + 2) return false;
    channels[i] = static_cast<float>(byte) / 255.0f;
  }
  // Assigned only after each pair has parsed; on false the caller's colour is unchanged.
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace engine
