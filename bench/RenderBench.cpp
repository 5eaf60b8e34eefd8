// Frame cost of the renderer at the phone's resolution (540 × 960) in an offscreen context:
// 2,000 visible lit primitives in four materials with per-renderer colours, 500 particles, under
// a sky with fog. Each iteration is one whole frame, GPU work included (software GL on CI
// machines). The primitives are cubes, cylinders, spheres and capsules as the game's scenes mix
// them (cubesOnly:0), or all cubes (cubesOnly:1), which shows what the round shapes cost.

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "engine/app/EngineModules.h"
#include "engine/app/World.h"
#include "engine/core/LogSink.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureGenerators.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"

namespace {

namespace e = engine;

constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr int kParticles = 500;
// Half the shapes are boxes; the rest are round.
constexpr std::array<e::PrimitiveType, 8> kShapeMix{
    e::PrimitiveType::Cube, e::PrimitiveType::Cylinder, e::PrimitiveType::Cube, e::PrimitiveType::Sphere,
    e::PrimitiveType::Cube, e::PrimitiveType::Cylinder, e::PrimitiveType::Cube, e::PrimitiveType::Capsule};

struct Looks {
  std::array<std::unique_ptr<e::Material>, 4> paints;
  std::unique_ptr<e::Material> sky;
  std::unique_ptr<e::Material> sparks;
  std::unique_ptr<e::Texture> light;
};

Looks MakeLooks() {
  Looks looks;
  for (auto& paint : looks.paints) paint = std::make_unique<e::Material>();
  looks.sky = std::make_unique<e::Material>();
  looks.sky->SetShaderKind(e::ShaderType::Sky);
  looks.sky->SetColor(e::ShaderProperties::kTopColor, e::Color(0.2f, 0.4f, 0.8f));
  looks.sky->SetColor(e::ShaderProperties::kHorizonColor, e::Color(0.8f, 0.85f, 0.9f));
  looks.light = std::make_unique<e::Texture>(e::LightImage(32, 32, e::Color::White()));
  looks.sparks = std::make_unique<e::Material>();
  looks.sparks->SetShaderKind(e::ShaderType::Unlit);
  looks.sparks->SetBlend(e::BlendMode::Additive);
  looks.sparks->SetMainTexture(looks.light.get());
  return looks;
}

void SetUpSkyAndFog(const Looks& looks) {
  e::RenderSettings::SetSkybox(looks.sky.get());
  e::FogSettings fog;
  fog.enabled = true;
  fog.color = e::Color(0.8f, 0.85f, 0.9f);
  fog.start = 10.0f;
  fog.end = 60.0f;
  e::RenderSettings::SetFog(fog);
}

// A field of primitives filling the view of a camera that looks down on it; returns how many
// the camera sees.
int BuildField(const Looks& looks, const e::Camera& camera, bool cubesOnly) {
  int visible = 0;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      e::SceneObject& object = e::SceneObject::Create("Shape");
      const float depth = 4.0f + static_cast<float>(row) * 0.9f;
      const float across = (static_cast<float>(column) / (kColumns - 1) - 0.5f) * (1.5f + depth * 0.55f);
      object.GetTransform().SetPosition({across, 0.0f, depth});
      object.GetTransform().SetLocalScale(e::Vec3(0.25f));
      e::MeshRenderer& renderer = object.AddComponent<e::MeshRenderer>();
      const e::PrimitiveType shape = kShapeMix[static_cast<std::size_t>(row * 3 + column) % kShapeMix.size()];
      renderer.SetMesh(e::Primitive(cubesOnly ? e::PrimitiveType::Cube : shape));
      renderer.SetSharedMaterial(looks.paints[static_cast<std::size_t>(column % 4)].get());
      e::MaterialPropertyBlock tint;
      tint.SetColor("_BaseColor", e::Color(row / float(kRows), column / float(kColumns), 0.6f));
      renderer.SetPropertyBlock(tint);
      if (renderer.IsVisibleFrom(camera)) ++visible;
    }
  }
  return visible;
}

// Sparks the size of the game's, hanging in a cloud over the field.
void AddSparks(const Looks& looks) {
  e::SceneObject& object = e::SceneObject::Create("Sparks");
  object.GetTransform().SetPosition({0.0f, 1.5f, 14.0f});
  e::ParticleSystem& particles = object.AddComponent<e::ParticleSystem>();
  particles.SetSharedMaterial(looks.sparks.get());
  particles.SetRateOverTime(0.0f);
  particles.SetShape(e::ParticleShape::Sphere);
  particles.SetRadius(3.0f);
  particles.SetStartSpeed(0.2f);
  particles.SetStartSize(e::MinMaxFloat(0.2f, 0.4f));
  particles.SetStartLifetime(1000.0f);
  particles.SetMaxParticles(kParticles);
  particles.Emit(kParticles);
}

void BM_RenderFrame(benchmark::State& state) {
  e::LogSink::SetConsoleEnabled(false);
  e::World world;
  e::AddEngineModules(world, {.headless = true, .offscreenRendering = true});
  e::RenderModule& render = *world.Module<e::RenderModule>();
  render.SetDrawEveryFrame(true);
  const Looks looks = MakeLooks();
  SetUpSkyAndFog(looks);
  e::SceneObject& cameraObject = e::SceneObject::Create("Camera");
  cameraObject.GetTransform().SetPosition({0.0f, 6.0f, -4.0f});
  cameraObject.GetTransform().SetEulerAngles({25.0f, 0.0f, 0.0f});
  const e::Camera& camera = cameraObject.AddComponent<e::Camera>();
  e::SceneObject::Create("Sun").AddComponent<e::Light>().GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
  const int visible = BuildField(looks, camera, state.range(0) != 0);
  AddSparks(looks);
  double realTime = 0.0;
  for (auto _ : state) {
    realTime += 1.0 / 60.0;
    world.RunFrame(1.0f / 60.0f, realTime);
    render.Finish();
  }
  state.counters["visible"] = visible;
  state.counters["particles"] = e::FindObjectOfType<e::ParticleSystem>()->ParticleCount();
  state.counters["drawCalls"] = render.LastFrameStats().drawCalls;
  state.counters["triangles"] = render.LastFrameStats().triangles;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  e::LogSink::SetConsoleEnabled(true);
}

}  // namespace

BENCHMARK(BM_RenderFrame)->ArgName("cubesOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
