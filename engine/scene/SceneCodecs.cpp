/*
 * Holds the untemplated parts of the scene codecs: type names for messages and schemas, and the
 * parsing of layer masks.
 */
#include "engine/scene/SceneCodecs.h"

namespace engine {

std::string SceneReferenceTypeName(const std::type_info& type) {
  if (type == typeid(SceneObject)) return "scene object";
  if (type == typeid(Transform)) return "Transform";
  if (const TypeInfo* info = TypeRegistry::Instance().Find(type)) return info->Name();
  return DemangledName(type);
}

void Codec<LayerMask>::Read(LayerMask& value, const Json& json, ReadContext& context) {
  if (json.is_number_unsigned() || json.is_number_integer()) {
    const auto bits = json.get<std::int64_t>();
    // Checked in 64 bits, before narrowing could hide the excess: 4294967295 is accepted,
    // 4294967296 is not.
    if (bits < 0 || bits > 0xFFFFFFFFll) context.Fail("a layer mask must fit in 32 bits");
    value.value = static_cast<std::uint32_t>(bits);
    return;
  }
  if (!json.is_array()) context.Fail("expected a list of layer names or an integer, got " + DescribeJsonType(json));
  LayerMask mask;
  for (const Json& name : json) {
    if (!name.is_string()) context.Fail("expected layer names, got " + DescribeJsonType(name));
    const int layer = TagsAndLayers::Instance().NameToLayer(name.get<std::string>());
    if (layer < 0) context.Fail("there is no layer \"" + name.get<std::string>() + "\"");
    // Layers 0 and 3 add bits 1 and 8, making 9; a repeated name changes nothing.
    mask.value |= 1u << layer;
  }
  // Assigned last, so value never holds a half-read list.
  value = mask;
}

}  // namespace engine
