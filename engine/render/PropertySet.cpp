/*
 * Stores shader properties in a small list searched from the front, and converts that list from
 * and to JSON. The setters go through Slot, which finds or adds the entry, while Find only looks.
 * Both pass the number through Canonical first, so the two names of the main texture cannot end up
 * as two entries.
 */
#include "engine/render/PropertySet.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

int Canonical(int id) { return id == ShaderProperties::kMainTex ? ShaderProperties::kBaseMap : id; }

Texture* ReadTexture(const std::string& name, ReadContext& context) {
  Object* found = context.FindAsset(name);
  if (found == nullptr) context.Fail("there is no texture \"" + name + "\"");
  auto* texture = dynamic_cast<Texture*>(found);
  if (texture == nullptr) context.Fail("\"" + name + "\" is not a texture");
  return texture;
}

}  // namespace

// A new entry goes to the end and an existing one keeps its place, so sets filled in a different
// order compare as unequal. Changing the kind leaves the field of the other kind as it was. The
// reference holds only until the next insertion.
PropertyValue& PropertySet::Slot(int id, PropertyKind kind) {
  const int canonical = Canonical(id);
  auto found = std::find_if(values_.begin(), values_.end(), [&](const PropertyValue& v) { return v.id == canonical; });
  if (found == values_.end()) found = values_.insert(values_.end(), PropertyValue{canonical, kind});
  found->kind = kind;
  return *found;
}

void PropertySet::SetFloat(int id, float value) { Slot(id, PropertyKind::Float).value = Vec4(value, 0.0f, 0.0f, 0.0f); }
void PropertySet::SetVector(int id, const Vec4& value) { Slot(id, PropertyKind::Vector).value = value; }
void PropertySet::SetTexture(int id, Texture* texture) { Slot(id, PropertyKind::Texture).texture = texture; }

// The pointer leads into the vector, so it must not be kept across a setter that may add an entry
// or across Clear.
const PropertyValue* PropertySet::Find(int id) const {
  const int canonical = Canonical(id);
  const auto found =
      std::find_if(values_.begin(), values_.end(), [&](const PropertyValue& v) { return v.id == canonical; });
  return found != values_.end() ? &*found : nullptr;
}

void Codec<PropertySet>::Read(PropertySet& value, const Json& json, ReadContext& context) {
  if (!json.is_object()) context.Fail("expected an object of shader properties, got " + DescribeJsonType(json));
  // Filled aside and moved over at the end: `value` keeps its old contents until all members are
  // read, then loses properties the JSON does not name.
  PropertySet read;
  for (const auto& [name, member] : json.items()) {
    const FieldScope scope(context, name);
    const int id = Shader::PropertyToID(name);
    if (member.is_number()) {
      read.SetFloat(id, member.get<float>());
    } else if (member.is_string() && !member.get<std::string>().starts_with('#')) {
      read.SetTexture(id, ReadTexture(member.get<std::string>(), context));
    } else {
      Color color;
      Codec<Color>::Read(color, member, context);
      read.SetColor(id, color);
    }
  }
  value = std::move(read);
}

Json Codec<PropertySet>::Write(const PropertySet& value) {
  Json members = Json::object();
  for (const PropertyValue& property : value.Values()) {
    // The stored number is the canonical one, so a texture set under kMainTex is written under the
    // name of kBaseMap.
    const std::string& name = Shader::PropertyName(property.id);
    switch (property.kind) {
      case PropertyKind::Float:
        members[name] = property.value.x;
        break;
      case PropertyKind::Vector:
        // Colours are stored as vectors, so both take this path and come out in the colour format.
        members[name] = Codec<Color>::Write(Color(property.value));
        break;
      case PropertyKind::Texture:
        members[name] = property.texture != nullptr ? Json(property.texture->Name()) : Json(nullptr);
        break;
    }
  }
  return members;
}

}  // namespace engine
