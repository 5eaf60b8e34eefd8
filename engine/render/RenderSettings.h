#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"

namespace engine {

class Material;
template <class C>
class TypeBuilder;

// How fog thickens with the distance d in front of the camera; the fogged share of a colour is
// 1 − f with f = (end − d) / (end − start) (Linear), e^(−density·d) (Exponential) or
// e^(−(density·d)²) (ExponentialSquared), f clamped to [0, 1].
enum class FogMode { Linear, Exponential, ExponentialSquared };
IRONCOURSE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

struct FogSettings {
  bool enabled = false;
  Color color{0.5f, 0.5f, 0.5f, 1.0f};
  FogMode mode = FogMode::Linear;
  float start = 0.0f;
  float end = 300.0f;
  float density = 0.01f;

  static void Describe(TypeBuilder<FogSettings>& type);
};

// The look of the scene around its objects: the sky, the fog, the ambient light. Each scene
// sets them in its "render" section; the game changes them at run time (a level's sky and fog).
// A scene without the section keeps what was in force.
//
// Data, in a scene file: "render": {"sky": "SkyDay", "ambient": "#6A7480",
//   "fog": {"enabled": true, "color": "#C9D6DF", "mode": "Linear", "start": 30, "end": 140}}
struct SceneLook {
  // A material with the Sky shader, or nullptr (cameras then clear to their background colour).
  Material* sky = nullptr;
  Color ambient{0.4f, 0.42f, 0.46f, 1.0f};
  FogSettings fog;

  static void Describe(TypeBuilder<SceneLook>& type);
};

class RenderSettings {
 public:
  static Material* Skybox();
  static void SetSkybox(Material* sky);
  static const FogSettings& Fog();
  static void SetFog(const FogSettings& fog);
  // Setting the fog colour leaves the rest of the fog as it is.
  static Color FogColor();
  static void SetFogColor(const Color& color);
  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);

  static const SceneLook& Look();
  static void SetLook(const SceneLook& look);
  // Back to the defaults (a new world).
  static void Reset();
};

}  // namespace engine
