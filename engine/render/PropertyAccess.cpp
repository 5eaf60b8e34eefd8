/*
 * Turns property names into numbers and reads values with a fallback for those not set. The
 * overloads taking a name ask Shader::PropertyToID and pass on to the ones taking a number, so
 * both reach the same entry in properties_. Callers that use a property often can keep the number
 * and skip the lookup.
 */
#include "engine/render/PropertyAccess.h"

#include "engine/render/Shader.h"

namespace engine {

void PropertyAccess::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }

// The entry's kind is not checked: a property set as a colour reads here as its red component.
float PropertyAccess::GetFloat(int id) const {
  const PropertyValue* found = properties_.Find(id);
  return found != nullptr ? found->value.x : 0.0f;
}

float PropertyAccess::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }

void PropertyAccess::SetColor(std::string_view name, const Color& value) {
  SetColor(Shader::PropertyToID(name), value);
}

Color PropertyAccess::GetColor(int id) const {
  const PropertyValue* found = properties_.Find(id);
  return found != nullptr ? Color(found->value) : Color::White();
}

Color PropertyAccess::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }

void PropertyAccess::SetVector(std::string_view name, const Vec4& value) {
  SetVector(Shader::PropertyToID(name), value);
}

Vec4 PropertyAccess::GetVector(int id) const {
  const PropertyValue* found = properties_.Find(id);
  return found != nullptr ? found->value : Vec4(0.0f);
}

Vec4 PropertyAccess::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }

void PropertyAccess::SetTexture(std::string_view name, Texture* texture) {
  SetTexture(Shader::PropertyToID(name), texture);
}

Texture* PropertyAccess::GetTexture(int id) const {
  const PropertyValue* found = properties_.Find(id);
  return found != nullptr ? found->texture : nullptr;
}

Texture* PropertyAccess::GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }

// Tells whether an entry exists, not whether it is useful: a texture set to nullptr still counts.
bool PropertyAccess::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

}  // namespace engine
