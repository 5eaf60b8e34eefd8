/*
 * Gives types readable names for messages and resolves template names found in data.
 */
#include "engine/assets/AssetCodecs.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

std::string AssetTypeName(const std::type_info& type) {
  const TypeInfo* info = TypeRegistry::Instance().Find(type);
  // A type that is not registered falls back to the compiler's own name for it.
  return info != nullptr ? info->Name() : std::string(type.name());
}

std::string ObjectTypeName(const Object& object) { return AssetTypeName(typeid(object)); }

void Codec<const Template*>::Read(const Template*& value, const Json& json, ReadContext& context) {
  if (json.is_null()) {
    value = nullptr;
    return;
  }
  if (!json.is_string()) context.Fail("expected the name of a template, got " + DescribeJsonType(json));
  const std::string name = json.get<std::string>();
  // A missing object and one that is not a template both come out null here, so one check covers
  // both.
  auto* found = dynamic_cast<const Template*>(context.FindTemplate(name));
  if (found == nullptr) context.Fail("there is no template \"" + name + "\"");
  value = found;
}

}  // namespace engine
