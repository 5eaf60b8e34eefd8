#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Enum.h"
#include "engine/render/PropertyAccess.h"
#include "engine/render/Shader.h"

namespace engine {

template <class C>
class TypeBuilder;

// How a material's colour combines with what is behind it. Opaque surfaces write depth and are
// drawn first; the others are drawn after them, farthest first.
enum class BlendMode { Opaque, Alpha, Additive };
IRONCOURSE_ENUM(BlendMode, Opaque, Alpha, Additive)

// A shared look: a shader by name and its properties by name. Every renderer that uses the
// material sees a change at once (the scrolling tyre texture relies on it); a renderer's
// property block overrides values for that renderer only.
//
// Data: {"name": "Tyres", "type": "Material", "shader": "Lit", "blend": "Opaque",
//        "properties": {"_BaseColor": "#303030", "_BaseMap": "Tread"},
//        "mainTextureScale": [1, 4], "mainTextureOffset": [0, 0], "doubleSided": false}
class Material final : public SharedAsset, public PropertyAccess {
 public:
  ShaderType ShaderKind() const { return shader_; }
  void SetShaderKind(ShaderType shader) { shader_ = shader; }
  BlendMode Blend() const { return blend_; }
  void SetBlend(BlendMode blend) { blend_ = blend; }
  // Drawn from both sides (planes and quads seen from behind).
  bool DoubleSided() const { return doubleSided_; }
  void SetDoubleSided(bool doubleSided) { doubleSided_ = doubleSided; }

  // "_BaseColor" and "_BaseMap" (also called "_MainTex").
  Color BaseColor() const { return GetColor(ShaderProperties::kBaseColor); }
  void SetBaseColor(const Color& color) { SetColor(ShaderProperties::kBaseColor, color); }
  Texture* MainTexture() const { return GetTexture(ShaderProperties::kBaseMap); }
  void SetMainTexture(Texture* texture) { SetTexture(ShaderProperties::kBaseMap, texture); }
  // Texture coordinates of the main texture are uv × scale + offset.
  const Vec2& MainTextureOffset() const { return mainTextureOffset_; }
  void SetMainTextureOffset(const Vec2& offset) { mainTextureOffset_ = offset; }
  const Vec2& MainTextureScale() const { return mainTextureScale_; }
  void SetMainTextureScale(const Vec2& scale) { mainTextureScale_ = scale; }

  static void Describe(TypeBuilder<Material>& type);

 private:
  ShaderType shader_ = ShaderType::Lit;
  BlendMode blend_ = BlendMode::Opaque;
  bool doubleSided_ = false;
  Vec2 mainTextureOffset_{0.0f};
  Vec2 mainTextureScale_{1.0f};
};

}  // namespace engine
