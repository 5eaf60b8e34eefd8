#pragma once

// Enumerations in data are written by member name. IRONCOURSE_ENUM(Type, A, B, ...) next to an
// enumeration lists its members; the codec reads a name (or the integer) and writes the integer.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Codec.h"

namespace engine {

template <class E>
struct EnumEntry {
  std::string_view name;
  E value;
};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E value) {
  { EnumEntriesOf(value) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

template <NamedEnum E>
std::span<const EnumEntry<E>> EnumEntries() {
  return EnumEntriesOf(E{});
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const auto& entry : EnumEntries<E>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

template <NamedEnum E>
struct Codec<E> : PlainCopy<E> {
  static void Read(E& value, const Json& json, ReadContext& context) {
    if (json.is_string()) {
      const auto found = EnumFromName<E>(json.get<std::string>());
      if (!found) context.Fail("\"" + json.get<std::string>() + "\" is not one of " + MemberList());
      value = *found;
      return;
    }
    if (json.is_number_integer()) {
      // Compared at full width: a narrower read would wrap 4294967296 round to a member.
      const auto number = json.get<std::int64_t>();
      for (const auto& entry : EnumEntries<E>()) {
        if (static_cast<std::int64_t>(entry.value) == number) {
          value = entry.value;
          return;
        }
      }
      context.Fail(std::to_string(number) + " is not a value of " + MemberList());
    }
    context.Fail("expected one of " + MemberList() + ", got " + DescribeJsonType(json));
  }
  static Json Write(const E& value) { return static_cast<std::underlying_type_t<E>>(value); }
  static Json Schema() {
    Json names = Json::array();
    for (const auto& entry : EnumEntries<E>()) names.push_back(entry.name);
    return Json{{"enum", names}};
  }

 private:
  static std::string MemberList() {
    std::string list;
    for (const auto& entry : EnumEntries<E>()) {
      list += list.empty() ? "" : ", ";
      list += entry.name;
    }
    return list;
  }
};

}  // namespace engine

#define IRONCOURSE_ENUM_PARENS ()
// Each level rescans four times the one below: 4^4 = 256 rescans, enough for 256 members.
#define IRONCOURSE_ENUM_EXPAND(...) IRONCOURSE_ENUM_EXPAND3(IRONCOURSE_ENUM_EXPAND3(IRONCOURSE_ENUM_EXPAND3(IRONCOURSE_ENUM_EXPAND3(__VA_ARGS__))))
#define IRONCOURSE_ENUM_EXPAND3(...) IRONCOURSE_ENUM_EXPAND2(IRONCOURSE_ENUM_EXPAND2(IRONCOURSE_ENUM_EXPAND2(IRONCOURSE_ENUM_EXPAND2(__VA_ARGS__))))
#define IRONCOURSE_ENUM_EXPAND2(...) IRONCOURSE_ENUM_EXPAND1(IRONCOURSE_ENUM_EXPAND1(IRONCOURSE_ENUM_EXPAND1(IRONCOURSE_ENUM_EXPAND1(__VA_ARGS__))))
#define IRONCOURSE_ENUM_EXPAND1(...) __VA_ARGS__
#define IRONCOURSE_ENUM_ENTRIES(Type, ...) \
  __VA_OPT__(IRONCOURSE_ENUM_EXPAND(IRONCOURSE_ENUM_ENTRIES_HELPER(Type, __VA_ARGS__)))
#define IRONCOURSE_ENUM_ENTRIES_HELPER(Type, member, ...) \
  ::engine::EnumEntry<Type>{#member, Type::member},       \
      __VA_OPT__(IRONCOURSE_ENUM_ENTRIES_AGAIN IRONCOURSE_ENUM_PARENS(Type, __VA_ARGS__))
#define IRONCOURSE_ENUM_ENTRIES_AGAIN() IRONCOURSE_ENUM_ENTRIES_HELPER

// Lists the members of an enumeration for data; use it in the enumeration's own namespace.
#define IRONCOURSE_ENUM(Type, ...)                                                       \
  inline std::span<const ::engine::EnumEntry<Type>> EnumEntriesOf(Type) {              \
    static const ::engine::EnumEntry<Type> entries[] = {IRONCOURSE_ENUM_ENTRIES(Type, __VA_ARGS__)}; \
    return entries;                                                                      \
  }
