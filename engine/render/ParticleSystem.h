#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/render/MinMax.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

enum class ParticleShape { Sphere, Cone };
IRONCOURSE_ENUM(ParticleShape, Sphere, Cone)

// Where particles live once emitted: with the emitter (they move when it moves) or in the world.
enum class SimulationSpace { Local, World };
IRONCOURSE_ENUM(SimulationSpace, Local, World)

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// What happens to the system's object once the system is done: its emission ended (a cycle that
// does not loop, or Stop) and the last particle of it and of its child systems died.
enum class ParticleStopAction { None, Disable, Destroy };
IRONCOURSE_ENUM(ParticleStopAction, None, Disable, Destroy)

struct ParticleBurst {
  // Seconds into each cycle.
  float time = 0.0f;
  int count = 10;

  static void Describe(TypeBuilder<ParticleBurst>& type);
};

// Colours and sizes over a particle's life multiply its start values, from `from` at birth to
// `to` at death.
struct ColorOverLifetime {
  bool enabled = false;
  Color from = Color::White();
  Color to = Color::White();

  static void Describe(TypeBuilder<ColorOverLifetime>& type);
};

struct SizeOverLifetime {
  bool enabled = false;
  float from = 1.0f;
  float to = 1.0f;

  static void Describe(TypeBuilder<SizeOverLifetime>& type);
};

// Draws every particle to a target over the rest of its life, so that it arrives there exactly
// when it dies (coins flying to the currency counter). From `start` (a fraction of its life) on,
// a particle is shown at lerp(where it flies freely, the target, w), w rising smoothly from 0 to
// 1 at its death. The target is followed while it moves.
struct ParticleAttractor {
  Ref<Transform> target;
  float start = 0.0f;

  static void Describe(TypeBuilder<ParticleAttractor>& type);
};

// Bursts of sparks, smoke, fire and blood: particles emitted over time and in bursts from a
// sphere or a cone, moved by their speed and gravity in game time (slow motion slows them), and
// drawn as camera-facing squares with the material (its blend mode: alpha or additive).
// A cycle lasts `duration` seconds and repeats when `looping`; Play, Stop and Clear act on the
// child systems too, as game engines do. `stopAction` disables or destroys the object once the
// effect is over, so one-shot effects do not pile up; `attractor` draws the particles to a target.
//
// Data: {"type": "ParticleSystem", "material": "Sparks", "duration": 1, "looping": false,
//        "startLifetime": [0.4, 0.8], "startSpeed": [3, 6], "startSize": 0.2,
//        "startColor": "#FFD080", "gravityModifier": 1, "rateOverTime": 0,
//        "bursts": [{"time": 0, "count": 30}], "shape": "Sphere", "radius": 0.3,
//        "sizeOverLifetime": {"enabled": true, "from": 1, "to": 0}, "stopAction": "Destroy",
//        "attractor": {"target": "Canvas/Coins", "start": 0.3}}
class ParticleSystem final : public Renderer {
 public:
  struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::White();
  };

  // Starts a cycle (nothing when already emitting).
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  // Removes the living particles; emission goes on.
  void Clear(bool withChildren = true);
  // Emits `count` particles at once.
  void Emit(int count);
  // From Play until stopped, or until a cycle that does not loop has ended and its last
  // particle has died.
  bool IsPlaying() const { return playing_; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Seconds into the current cycle.
  float PlaybackTime() const { return cycleTime_; }

  float Duration() const { return duration_; }
  void SetDuration(float seconds);
  bool Looping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float RateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond) { rateOverTime_ = perSecond; }
  const MinMaxFloat& StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(const MinMaxFloat& seconds) { startLifetime_ = seconds; }
  const MinMaxFloat& StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(const MinMaxFloat& speed) { startSpeed_ = speed; }
  const MinMaxFloat& StartSize() const { return startSize_; }
  void SetStartSize(const MinMaxFloat& size) { startSize_ = size; }
  const MinMaxColor& StartColor() const { return startColor_; }
  void SetStartColor(const MinMaxColor& color) { startColor_ = color; }
  float GravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier) { gravityModifier_ = modifier; }
  ParticleShape Shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }
  // Of the sphere, or of the cone's base.
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  // How far the cone opens, in degrees.
  float Angle() const { return angle_; }
  void SetAngle(float degrees) { angle_ = degrees; }
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  ParticleStopAction StopAction() const { return stopAction_; }
  void SetStopAction(ParticleStopAction action) { stopAction_ = action; }
  Transform* AttractorTarget() const { return attractor_.target.Get(); }
  // `start`: the fraction of a particle's life from which it is drawn to the target.
  void SetAttractor(Transform* target, float start = 0.0f);

  // A particle as drawn: where it is in the world (the attractor's pull included), its size and
  // its colour at its age.
  Vec3 PositionOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;
  // The material's texture and colour as this renderer draws them.
  const Texture* ParticleTexture() const { return DrawnTexture(); }
  Color ParticleTint() const { return Color(Renderer::DrawnColor()); }
  // Whether cameras draw the particles (false when a UI graphic draws them on its canvas).
  bool DrawnByCameras() const { return drawnByCameras_; }
  void SetDrawnByCameras(bool drawn) { drawnByCameras_ = drawn; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  Bounds WorldBounds() const override;
  void Collect(DrawList& list, const CameraView& view) const override;

  static void Describe(TypeBuilder<ParticleSystem>& type);

 private:
  template <class Action>
  void ForSystems(bool withChildren, Action action);
  void Simulate(float deltaTime);
  void AdvanceEmission(float deltaTime);
  void Spawn();
  float Uniform();
  Vec3 WorldPosition(const Particle& particle) const;
  // Runs the stop action once no child system emits or has particles left either.
  void FinishWhenDone();

  std::vector<Particle> particles_;
  std::mt19937 random_;
  float cycleTime_ = 0.0f;
  float emissionDebt_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
  bool stopActionDue_ = false;
  bool drawnByCameras_ = true;

  float duration_ = 5.0f;
  bool looping_ = true;
  bool playOnAwake_ = true;
  MinMaxFloat startLifetime_{5.0f};
  MinMaxFloat startSpeed_{5.0f};
  MinMaxFloat startSize_{1.0f};
  MinMaxColor startColor_;
  float gravityModifier_ = 0.0f;
  SimulationSpace simulationSpace_ = SimulationSpace::Local;
  int maxParticles_ = 1000;
  float rateOverTime_ = 10.0f;
  std::vector<ParticleBurst> bursts_;
  ParticleShape shape_ = ParticleShape::Cone;
  float radius_ = 1.0f;
  float angle_ = 25.0f;
  ColorOverLifetime colorOverLifetime_;
  SizeOverLifetime sizeOverLifetime_;
  ParticleStopAction stopAction_ = ParticleStopAction::None;
  ParticleAttractor attractor_;
};

}  // namespace engine
