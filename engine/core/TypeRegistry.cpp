/*
 * Owns the type descriptions, finds them by name or by C++ type, and converts arguments from data
 * to the type a method takes. The registry is built on first use, so static initialisers can
 * register classes in any order. Conversion does not fail: an argument of an unsuitable kind
 * becomes the default value of the wanted type.
 */
#include "engine/core/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {
namespace {

// Converts between the number kinds and bool: as an int, 2.9 gives 2 and true gives 1.
template <class T>
T NumberFrom(const ArgValue& value) {
  if (const auto* asInt = std::get_if<int>(&value)) return static_cast<T>(*asInt);
  if (const auto* asFloat = std::get_if<float>(&value)) return static_cast<T>(*asFloat);
  if (const auto* asBool = std::get_if<bool>(&value)) return static_cast<T>(*asBool ? 1 : 0);
  return T{};
}

// Takes an exact match only, so the integer 5 given for a string gives an empty string.
template <class T>
T ValueFrom(const ArgValue& value) {
  const auto* held = std::get_if<T>(&value);
  return held != nullptr ? *held : T{};
}

}  // namespace

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry registry;
  return registry;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = byName_.find(name);
  return found != byName_.end() ? found->second : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  const auto found = byType_.find(type);
  return found != byType_.end() ? found->second : nullptr;
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  // Both checks come before anything is stored, so a refused class leaves the registry unchanged.
  if (byName_.contains(info->Name())) throw std::logic_error("two classes registered as " + info->Name());
  if (byType_.contains(info->Type())) throw std::logic_error("a class registered twice: " + info->Name());
  TypeInfo& added = *types_.emplace_back(std::move(info));
  // The maps point at the heap object that `types_` owns, which stays put as more types are added.
  byName_.emplace(added.Name(), &added);
  byType_.emplace(added.Type(), &added);
  return added;
}

std::string_view UnqualifiedTypeName(std::string_view qualified) {
  const auto separator = qualified.rfind("::");
  return separator == std::string_view::npos ? qualified : qualified.substr(separator + 2);
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so it must be released with free, not delete.
  const std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        std::free);
  return status == 0 && readable ? std::string(readable.get()) : std::string(type.name());
}

template <>
bool ArgTraits<bool>::From(const ArgValue& value) {
  if (const auto* held = std::get_if<bool>(&value)) return *held;
  // A float is cut to an int first, so 0.5 reads as false and 1.5 as true.
  return NumberFrom<int>(value) != 0;
}
template <>
int ArgTraits<int>::From(const ArgValue& value) {
  return NumberFrom<int>(value);
}
template <>
float ArgTraits<float>::From(const ArgValue& value) {
  return NumberFrom<float>(value);
}
template <>
std::string ArgTraits<std::string>::From(const ArgValue& value) {
  return ValueFrom<std::string>(value);
}
template <>
Vec2 ArgTraits<Vec2>::From(const ArgValue& value) {
  return ValueFrom<Vec2>(value);
}
template <>
Vec3 ArgTraits<Vec3>::From(const ArgValue& value) {
  return ValueFrom<Vec3>(value);
}
template <>
Color ArgTraits<Color>::From(const ArgValue& value) {
  return ValueFrom<Color>(value);
}

}  // namespace engine
