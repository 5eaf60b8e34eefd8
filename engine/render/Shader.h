#pragma once

#include <string>
#include <string_view>

#include "engine/core/Enum.h"

namespace engine {

// The shaders a material can name. What each reads (see docs/rendering.md):
//   Lit      ambient + one directional light, fog, "_BaseColor" × "_BaseMap"
//   Unlit    fog, "_BaseColor" × "_BaseMap" (and the vertex colour of particles, lines, text)
//   Reveal   Lit, drawn only up to the world height "Progress" (parts that build up)
//   Overlay  a full-screen colour "_ColorB" over the 3D view (× "_BaseMap" when set)
//   Sprite   screen-space pictures and UI: "_BaseColor" × "_BaseMap" × vertex colour
//   Sky      the gradient "_TopColor" / "_HorizonColor" / "_BottomColor", sharpened by "_Exponent"
enum class ShaderType { Lit, Unlit, Reveal, Overlay, Sprite, Sky };
IRONCOURSE_ENUM(ShaderType, Lit, Unlit, Reveal, Overlay, Sprite, Sky)

// Material properties are found by number; names map to numbers once per run.
class Shader {
 public:
  // The same name always gives the same number.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);
};

// The property numbers the engine itself reads; the name table starts with them, in this order.
namespace ShaderProperties {
inline constexpr int kBaseColor = 0;
inline constexpr int kBaseMap = 1;
// The main texture under its other usual name: it reads and writes the same values as "_BaseMap".
inline constexpr int kMainTex = 2;
inline constexpr int kColorB = 3;
inline constexpr int kProgress = 4;
inline constexpr int kTopColor = 5;
inline constexpr int kHorizonColor = 6;
inline constexpr int kBottomColor = 7;
inline constexpr int kExponent = 8;
}  // namespace ShaderProperties

}  // namespace engine
