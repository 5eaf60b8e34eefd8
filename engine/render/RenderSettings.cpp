/*
 * Keeps one SceneLook shared by the whole process, which the static RenderSettings methods read
 * and overwrite in place. A scene's "render" section is parsed by ReadSection into a look of its
 * own, and a second callback, registered beside it, installs that look through SetLook. References
 * returned by Look and Fog point into the shared object, so they show later changes.
 */
#include "engine/render/RenderSettings.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/assets/DataSections.h"
#include "engine/core/Enum.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

SceneLook& Current() {
  // Built on the first call, so it is ready even for code that runs during static initialisation.
  static SceneLook look;
  return look;
}

// Every scene file may carry a "render" section; it replaces the whole look when the scene loads.
std::any ReadSection(const Json& section, ReadContext& context) {
  // Reading into a fresh look leaves the one in force untouched until SetLook runs.
  SceneLook look;
  Codec<SceneLook>::Read(look, section, context);
  // A null sky passes, since it is a valid look.
  if (look.sky != nullptr && look.sky->ShaderKind() != ShaderType::Sky) {
    const FieldScope scope(context, "sky");
    context.Fail("the material \"" + look.sky->Name() + "\" does not use the Sky shader");
  }
  return look;
}

// Constructing this object at static initialisation registers the section. The any_cast must name
// exactly the type ReadSection returns, or it throws std::bad_any_cast.
const struct RenderSection {
  RenderSection() {
    DataSections::AddSceneSection("render", ReadSection, [](const std::any& look) {
      RenderSettings::SetLook(std::any_cast<const SceneLook&>(look));
    });
  }
} kRenderSection;

}  // namespace

void FogSettings::Describe(TypeBuilder<FogSettings>& type) {
  type.Field("enabled", &FogSettings::enabled)
      .Field("color", &FogSettings::color)
      .Field("mode", &FogSettings::mode)
      .Field("start", &FogSettings::start)
      .Field("end", &FogSettings::end)
      .Field("density", &FogSettings::density);
}

void SceneLook::Describe(TypeBuilder<SceneLook>& type) {
  type.Field("sky", &SceneLook::sky).Field("ambient", &SceneLook::ambient).Field("fog", &SceneLook::fog);
}

Material* RenderSettings::Skybox() { return Current().sky; }
void RenderSettings::SetSkybox(Material* sky) { Current().sky = sky; }
const FogSettings& RenderSettings::Fog() { return Current().fog; }
void RenderSettings::SetFog(const FogSettings& fog) { Current().fog = fog; }
Color RenderSettings::FogColor() { return Current().fog.color; }
void RenderSettings::SetFogColor(const Color& color) { Current().fog.color = color; }
Color RenderSettings::AmbientLight() { return Current().ambient; }
void RenderSettings::SetAmbientLight(const Color& color) { Current().ambient = color; }
const SceneLook& RenderSettings::Look() { return Current(); }
void RenderSettings::SetLook(const SceneLook& look) { Current() = look; }
void RenderSettings::Reset() { Current() = SceneLook{}; }

}  // namespace engine
