/*
 * Turns the type registry into one JSON document. BuildSchema walks the types by index, sorts them
 * into classes and records, and orders both lists by name so that the order of registration does
 * not show.
 */
#include "engine/assets/Schema.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

Json FieldsOf(const TypeInfo& type) {
  Json fields = Json::array();
  for (const auto& field : type.OwnFields()) {
    fields.push_back({{"name", field->Name()}, {"type", field->ValueSchema()}, {"required", field->Required()}});
  }
  return fields;
}

Json MethodsOf(const TypeInfo& type) {
  Json methods = Json::array();
  for (const auto& method : type.OwnMethods()) {
    methods.push_back({{"name", method->Name()}, {"argument", ArgKindName(method->Parameter())}});
  }
  return methods;
}

// Both base classes are looked up by their C++ type. A type outside the two hierarchies, such as
// SceneObject, is an "object".
std::string KindOf(const TypeInfo& type) {
  const TypeRegistry& registry = TypeRegistry::Instance();
  if (const TypeInfo* component = registry.Find(typeid(Component)); component != nullptr && type.IsA(*component)) {
    return "component";
  }
  if (const TypeInfo* asset = registry.Find(typeid(SharedAsset)); asset != nullptr && type.IsA(*asset)) return "asset";
  return "object";
}

// The name travels beside each entry so that sorting compares plain strings and need not search
// the JSON.
Json SortedByName(std::vector<std::pair<std::string, Json>> entries) {
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Json sorted = Json::array();
  for (auto& entry : entries) sorted.push_back(std::move(entry.second));
  return sorted;
}

}  // namespace

Json BuildSchema() {
  const TypeRegistry& registry = TypeRegistry::Instance();
  std::vector<std::pair<std::string, Json>> types;
  std::vector<std::pair<std::string, Json>> records;
  // Records register when a field of their kind is first described here, so the count grows.
  for (std::size_t i = 0; i < registry.TypeCount(); ++i) {
    // This reference is used again after FieldsOf, which can register more records, so what TypeAt
    // returns must stay valid while the registry grows.
    const TypeInfo& type = registry.TypeAt(i);
    Json entry{{"name", type.Name()}};
    if (type.IsRecord()) {
      entry["fields"] = FieldsOf(type);
      records.emplace_back(type.Name(), std::move(entry));
      continue;
    }
    entry["kind"] = KindOf(type);
    // A class without a base gets an explicit null, so the member is present for each class.
    entry["base"] = type.Base() != nullptr ? Json(type.Base()->Name()) : Json(nullptr);
    entry["creatable"] = type.CanCreate();
    entry["fields"] = FieldsOf(type);
    entry["methods"] = MethodsOf(type);
    types.emplace_back(type.Name(), std::move(entry));
  }
  return Json{{"types", SortedByName(std::move(types))}, {"records", SortedByName(std::move(records))}};
}

}  // namespace engine
