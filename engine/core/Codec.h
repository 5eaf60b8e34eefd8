/*
 * Turns JSON into typed field values and back through Codec<T> specialisations that the compiler
 * picks by the field's type. Leaf codecs check the JSON type, and where needed the range, before
 * they assign. Lists, arrays, maps and records pass each element or field on to its own codec, so
 * nested types need no code of their own. Problems go to ReadContext::Fail, and the containers
 * read each element inside ReadPart with a FieldScope for its index or key.
 */
#pragma once

// Codecs of the plain kinds of field values: numbers, booleans, strings, vectors, rotations,
// colours, lists, maps and described records. Engine layers add codecs for references.
//
// Besides Read, Write and Copy a codec may say what its values look like in data (`Schema`, for
// ironcourse --schema), when a value holds nothing (`IsEmpty`, which lets a field of its kind be
// required) and how to find the required fields inside a value (`CheckRequired`).

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/core/ReadContext.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// Most values copy as they are; only references into the cloned tree need remapping.
template <class T>
struct PlainCopy {
  // Inherited by the leaf codecs, which then define no Copy themselves. The signature matches that
  // of the container codecs, so a container can call Codec<T>::Copy without knowing which kind its
  // elements are.
  static void Copy(const T& from, T& to, const CloneContext&) { to = from; }
};

template <>
struct Codec<bool> : PlainCopy<bool> {
  static void Read(bool& value, const Json& json, ReadContext& context);
  static Json Write(const bool& value) { return value; }
  static Json Schema() { return "bool"; }
};

// C++ counts bool as integral, so it is excluded here and keeps its own codec above.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct Codec<T> : PlainCopy<T> {
  static void Read(T& value, const Json& json, ReadContext& context) {
    // The test is on the JSON kind, not on the value: 3.0 is refused although it is whole.
    if (!json.is_number_integer() && !json.is_number_unsigned()) {
      context.Fail("expected an integer, got " + DescribeJsonType(json));
    }
    // Unsigned numbers take their own path because those above the int64 maximum would not survive
    // the signed read below. For an 8-bit unsigned T, 200 is stored and 300 fails against 255.
    if (json.is_number_unsigned()) {
      const auto number = json.get<std::uint64_t>();
      if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) context.Fail("integer out of range");
      value = static_cast<T>(number);
      return;
    }
    const auto number = json.get<std::int64_t>();
    // The lower bound is compared as int64, so -1 fails for an unsigned T, whose minimum is 0. The
    // upper bound is compared as uint64, because the maximum of a 64-bit unsigned T does not fit
    // in int64. Testing number > 0 first keeps negative numbers from turning into huge unsigned
    // ones.
    if (number < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
        (number > 0 && static_cast<std::uint64_t>(number) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
      context.Fail("integer out of range");
    }
    value = static_cast<T>(number);
  }
  static Json Write(const T& value) { return value; }
  static Json Schema() { return "integer"; }
};

template <class T>
  requires std::is_floating_point_v<T>
struct Codec<T> : PlainCopy<T> {
  static void Read(T& value, const Json& json, ReadContext& context) {
    // JSON integers count as numbers too, so a float field accepts 3 as well as 3.0.
    if (!json.is_number()) context.Fail("expected a number, got " + DescribeJsonType(json));
    const double number = json.get<double>();
    // Checked as a double before narrowing: 1e39 is a valid double but exceeds a float's maximum
    // of about 3.4e38. NaN would pass the comparison, so isfinite has to catch it.
    if (!std::isfinite(number) || std::abs(number) > static_cast<double>(std::numeric_limits<T>::max())) {
      context.Fail("number out of range");
    }
    value = static_cast<T>(number);
  }
  static Json Write(const T& value) { return value; }
  static Json Schema() { return "number"; }
};

template <>
struct Codec<std::string> : PlainCopy<std::string> {
  static void Read(std::string& value, const Json& json, ReadContext& context);
  static Json Write(const std::string& value) { return value; }
  // Only a string of length zero holds nothing; one made of blanks counts as filled.
  static bool IsEmpty(const std::string& value) { return value.empty(); }
  static Json Schema() { return "string"; }
};

// Vectors read from [x, y, ...] or {"x": ..., "y": ...}; they write as objects.
template <>
struct Codec<Vec2> : PlainCopy<Vec2> {
  static void Read(Vec2& value, const Json& json, ReadContext& context);
  static Json Write(const Vec2& value);
  static Json Schema() { return "vector2"; }
};
template <>
struct Codec<Vec3> : PlainCopy<Vec3> {
  static void Read(Vec3& value, const Json& json, ReadContext& context);
  static Json Write(const Vec3& value);
  static Json Schema() { return "vector3"; }
};
template <>
struct Codec<Vec4> : PlainCopy<Vec4> {
  static void Read(Vec4& value, const Json& json, ReadContext& context);
  static Json Write(const Vec4& value);
  static Json Schema() { return "vector4"; }
};
template <>
struct Codec<Vec2Int> : PlainCopy<Vec2Int> {
  static void Read(Vec2Int& value, const Json& json, ReadContext& context);
  static Json Write(const Vec2Int& value);
  static Json Schema() { return "vector2int"; }
};
template <>
struct Codec<Vec3Int> : PlainCopy<Vec3Int> {
  static void Read(Vec3Int& value, const Json& json, ReadContext& context);
  static Json Write(const Vec3Int& value);
  static Json Schema() { return "vector3int"; }
};

// Rotations read from Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w].
template <>
struct Codec<Quat> : PlainCopy<Quat> {
  static void Read(Quat& value, const Json& json, ReadContext& context);
  // Writes the quaternion form whichever form was read, so Euler angles in the data come back as
  // x, y, z and w.
  static Json Write(const Quat& value);
  static Json Schema() { return "rotation"; }
};

// Colours read from [r, g, b(, a)], {"r": ...} or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> : PlainCopy<Color> {
  static void Read(Color& value, const Json& json, ReadContext& context);
  // Writes an object with all four channels, also for a colour that was read from hex text.
  static Json Write(const Color& value);
  static Json Schema() { return "color"; }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Read(std::vector<T>& value, const Json& json, ReadContext& context) {
    if (!json.is_array()) context.Fail("expected an array, got " + DescribeJsonType(json));
    // Sized up front so that each codec fills an element already in place; T must be default
    // constructible.
    std::vector<T> items(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
      // The scope lives inside the lambda, so it ends with its own element, even when the codec
      // throws.
      ReadPart(context, [&] {
        const FieldScope scope(context, i);
        Codec<T>::Read(items[i], json[i], context);
      });
    }
    // Replaces the list instead of merging: reading [5] over [1, 2, 3] leaves [5]. An exception
    // that leaves the loop keeps the old list.
    value = std::move(items);
  }
  static Json Write(const std::vector<T>& value) {
    Json items = Json::array();
    for (const T& item : value) items.push_back(Codec<T>::Write(item));
    return items;
  }
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneContext& context) {
    // Elements already in `to` are reused and then overwritten one by one. Assigning the whole
    // vector would bypass the element codec, and references inside the elements would not be
    // remapped.
    to.resize(from.size());
    for (std::size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], context);
  }
  static bool IsEmpty(const std::vector<T>& value) { return value.empty(); }
  // Exists only when the element type may hold required fields; lists of other types lack this
  // member altogether.
  static void CheckRequired(const std::vector<T>& value, ReadContext& context) requires kMayHoldRequired<T> {
    for (std::size_t i = 0; i < value.size(); ++i) {
      const FieldScope scope(context, i);
      Codec<T>::CheckRequired(value[i], context);
    }
  }
  // A pair that starts with a string becomes an object member in this brace form, so the result is
  // an object with the key "list".
  static Json Schema() { return Json{{"list", ValueSchemaOf<T>()}}; }
};

template <class T, std::size_t N>
struct Codec<std::array<T, N>> {
  static void Read(std::array<T, N>& value, const Json& json, ReadContext& context) {
    // The length must match exactly: [1, 2] for N = 3 fails before an element is changed.
    if (!json.is_array() || json.size() != N) {
      context.Fail("expected an array of " + std::to_string(N) + ", got " + DescribeJsonType(json));
    }
    for (std::size_t i = 0; i < N; ++i) {
      ReadPart(context, [&] {
        const FieldScope scope(context, i);
        // Reads straight into the target, unlike the list codec, so elements read before an
        // exception keep their new values.
        Codec<T>::Read(value[i], json[i], context);
      });
    }
  }
  static Json Write(const std::array<T, N>& value) {
    Json items = Json::array();
    for (const T& item : value) items.push_back(Codec<T>::Write(item));
    return items;
  }
  static void Copy(const std::array<T, N>& from, std::array<T, N>& to, const CloneContext& context) {
    for (std::size_t i = 0; i < N; ++i) Codec<T>::Copy(from[i], to[i], context);
  }
  static void CheckRequired(const std::array<T, N>& value, ReadContext& context) requires kMayHoldRequired<T> {
    for (std::size_t i = 0; i < N; ++i) {
      const FieldScope scope(context, i);
      Codec<T>::CheckRequired(value[i], context);
    }
  }
  // Adds the fixed length, which sets the schema of an array apart from that of a list.
  static Json Schema() { return Json{{"list", ValueSchemaOf<T>()}, {"size", N}}; }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static void Read(std::map<std::string, T>& value, const Json& json, ReadContext& context) {
    if (!json.is_object()) context.Fail("expected an object, got " + DescribeJsonType(json));
    std::map<std::string, T> entries;
    for (const auto& [key, item] : json.items()) {
      // The init-captures give the lambda ordinary references to the structured bindings, which
      // some compilers refuse to capture directly.
      ReadPart(context, [&, &key = key, &item = item] {
        const FieldScope scope(context, key);
        // entries[key] creates a default-built element first, and the codec then fills it in
        // place.
        Codec<T>::Read(entries[key], item, context);
      });
    }
    // Keys missing from the JSON disappear from the map, as the old entries are dropped as a
    // whole.
    value = std::move(entries);
  }
  static Json Write(const std::map<std::string, T>& value) {
    Json entries = Json::object();
    for (const auto& [key, item] : value) entries[key] = Codec<T>::Write(item);
    return entries;
  }
  static void Copy(const std::map<std::string, T>& from, std::map<std::string, T>& to, const CloneContext& context) {
    // Removes keys that `from` lacks. The two maps must be different objects, or this would empty
    // the source before it is copied.
    to.clear();
    for (const auto& [key, item] : from) Codec<T>::Copy(item, to[key], context);
  }
  static bool IsEmpty(const std::map<std::string, T>& value) { return value.empty(); }
  static void CheckRequired(const std::map<std::string, T>& value, ReadContext& context) requires kMayHoldRequired<T> {
    for (const auto& [key, item] : value) {
      const FieldScope scope(context, key);
      Codec<T>::CheckRequired(item, context);
    }
  }
  static Json Schema() { return Json{{"map", ValueSchemaOf<T>()}}; }
};

// A nested settings block: its members are its described fields.
template <DescribedRecord T>
struct Codec<T> {
  static void Read(T& value, const Json& json, ReadContext& context) {
    // The pointer must go with the description of the same T. The fields are read into the
    // existing record; nothing resets it first.
    ReadRecordFields(TypeRegistry::Instance().Record<T>(), &value, json, context);
  }
  static Json Write(const T& value) {
    Json members = Json::object();
    // Only described fields are written, so a member left out of Describe does not reach the JSON.
    for (const auto& field : TypeRegistry::Instance().Record<T>().OwnFields()) members[field->Name()] = field->Write(&value);
    return members;
  }
  static void Copy(const T& from, T& to, const CloneContext& context) {
    // Copies field by field so that each uses its own codec; a member that is not described keeps
    // the value it had in `to`.
    for (const auto& field : TypeRegistry::Instance().Record<T>().OwnFields()) field->Copy(&from, &to, context);
  }
  static void CheckRequired(const T& value, ReadContext& context) {
    CheckRequiredFields(TypeRegistry::Instance().Record<T>(), &value, context);
  }
  // Gives the record's name instead of expanding its fields, so a record holding a list of its own
  // type does not recurse endlessly.
  static Json Schema() { return Json{{"record", TypeRegistry::Instance().Record<T>().Name()}}; }
};

// Parses "#RRGGBB" or "#RRGGBBAA" (the # optional); false when the text is not such a colour.
bool ParseHexColor(std::string_view text, Color& color);

}  // namespace engine
