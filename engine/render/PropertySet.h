#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Codec.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

enum class PropertyKind { Float, Vector, Texture };

struct PropertyValue {
  int id = 0;
  PropertyKind kind = PropertyKind::Float;
  // Floats use x; colours are (r, g, b, a).
  Vec4 value{0.0f};
  Texture* texture = nullptr;

  friend bool operator==(const PropertyValue&, const PropertyValue&) = default;
};

// Shader properties by number: a material's values, or a renderer's overrides of them.
// "_MainTex" and "_BaseMap" are one property.
class PropertySet {
 public:
  void SetFloat(int id, float value);
  void SetVector(int id, const Vec4& value);
  void SetColor(int id, const Color& value) { SetVector(id, value.ToVec4()); }
  void SetTexture(int id, Texture* texture);
  // The value of that number, or nullptr.
  const PropertyValue* Find(int id) const;
  bool Empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  const std::vector<PropertyValue>& Values() const { return values_; }

  friend bool operator==(const PropertySet&, const PropertySet&) = default;

 private:
  PropertyValue& Slot(int id, PropertyKind kind);

  std::vector<PropertyValue> values_;
};

// Data: {"_BaseColor": "#FF8000" or [r, g, b(, a)], "Progress": 0.5, "_BaseMap": "TextureName"}.
// A number is a float, a colour or a list of four numbers a vector, any other string names a
// texture (a shared asset).
template <>
struct Codec<PropertySet> : PlainCopy<PropertySet> {
  static void Read(PropertySet& value, const Json& json, ReadContext& context);
  static Json Write(const PropertySet& value);
  static Json Schema() { return Json{{"map", "number, colour, vector4 or texture"}}; }
};

}  // namespace engine
