/*
 * Converts pointers to shared assets and templates to names in JSON and back. Reading looks the
 * name up through the ReadContext, which decides what can be found; null stands for no reference
 * in both directions.
 */
#pragma once

// Codecs of references to shared assets and templates, written in data by name.

#include <string>
#include <type_traits>

#include "engine/assets/SharedAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Codec.h"

namespace engine {

std::string AssetTypeName(const std::type_info& type);
std::string ObjectTypeName(const Object& object);

// Matches pointers to any type derived from SharedAsset. The test needs the full definition of T,
// so a forward declaration of the asset type is not enough where this codec is used.
template <class T>
  requires std::is_base_of_v<SharedAsset, T>
struct Codec<T*> : PlainCopy<T*> {
  static void Read(T*& value, const Json& json, ReadContext& context) {
    if (json.is_null()) {
      value = nullptr;
      return;
    }
    if (!json.is_string()) context.Fail("expected the name of a shared asset, got " + DescribeJsonType(json));
    const std::string name = json.get<std::string>();
    Object* found = context.FindAsset(name);
    if (found == nullptr) context.Fail("there is no shared asset \"" + name + "\"");
    auto* typed = dynamic_cast<T*>(found);
    // The asset exists but has another type; the message gives both types.
    if (typed == nullptr) {
      context.Fail("\"" + name + "\" is a " + ObjectTypeName(*found) + ", not a " + AssetTypeName(typeid(T)));
    }
    // Assigned only after every check, so a failed read leaves the old value in place.
    value = typed;
  }
  static Json Write(T* const& value) { return value != nullptr ? Json(value->Name()) : Json(nullptr); }
  static bool IsEmpty(T* const& value) { return value == nullptr; }
  static Json Schema() { return Json{{"asset", AssetTypeName(typeid(T))}}; }
};

template <>
struct Codec<const Template*> : PlainCopy<const Template*> {
  static void Read(const Template*& value, const Json& json, ReadContext& context);
  static Json Write(const Template* const& value) { return value != nullptr ? Json(value->Name()) : Json(nullptr); }
  static bool IsEmpty(const Template* const& value) { return value == nullptr; }
  static Json Schema() { return "template"; }
};

}  // namespace engine
