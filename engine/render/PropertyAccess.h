#pragma once

#include <string_view>

#include "engine/render/PropertySet.h"

namespace engine {

// Reading and writing shader properties by number or by name: what materials and property
// blocks share. A property never set reads as white (colours), zero (floats and vectors) or no
// texture.
class PropertyAccess {
 public:
  void SetFloat(int id, float value) { properties_.SetFloat(id, value); }
  void SetFloat(std::string_view name, float value);
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const;
  void SetColor(int id, const Color& value) { properties_.SetColor(id, value); }
  void SetColor(std::string_view name, const Color& value);
  Color GetColor(int id) const;
  Color GetColor(std::string_view name) const;
  void SetVector(int id, const Vec4& value) { properties_.SetVector(id, value); }
  void SetVector(std::string_view name, const Vec4& value);
  Vec4 GetVector(int id) const;
  Vec4 GetVector(std::string_view name) const;
  void SetTexture(int id, Texture* texture) { properties_.SetTexture(id, texture); }
  void SetTexture(std::string_view name, Texture* texture);
  Texture* GetTexture(int id) const;
  Texture* GetTexture(std::string_view name) const;
  bool HasProperty(int id) const { return properties_.Find(id) != nullptr; }
  bool HasProperty(std::string_view name) const;

  const PropertySet& Properties() const { return properties_; }

 protected:
  PropertySet properties_;
};

}  // namespace engine
