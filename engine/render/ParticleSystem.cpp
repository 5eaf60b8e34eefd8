/*
 * Simulates particles and draws them as camera-facing quads. Each frame Update hands the frame
 * time to Simulate, which moves and ages the live particles, drops the expired ones, spawns new
 * ones through AdvanceEmission and, once emission has ended and the last particle is gone, runs
 * the stop action. Play and Stop mainly set flags that the next Simulate acts on. Attraction, size
 * and colour over lifetime are never stored: Collect and WorldBounds derive them from each
 * particle's age, so the simulated flight stays untouched by them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(ParticleSystem, Renderer);

namespace {

const Vec3 kGravity{0.0f, -9.81f, 0.0f};
// Must stay above zero: a looping system with duration 0 would take steps of 0 in AdvanceEmission
// and never leave its loop.
constexpr float kShortestDuration = 0.01f;

}  // namespace

void ParticleBurst::Describe(TypeBuilder<ParticleBurst>& type) {
  type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ColorOverLifetime::Describe(TypeBuilder<ColorOverLifetime>& type) {
  type.Field("enabled", &ColorOverLifetime::enabled)
      .Field("from", &ColorOverLifetime::from)
      .Field("to", &ColorOverLifetime::to);
}

void SizeOverLifetime::Describe(TypeBuilder<SizeOverLifetime>& type) {
  type.Field("enabled", &SizeOverLifetime::enabled)
      .Field("from", &SizeOverLifetime::from)
      .Field("to", &SizeOverLifetime::to);
}

void ParticleAttractor::Describe(TypeBuilder<ParticleAttractor>& type) {
  type.Field("target", &ParticleAttractor::target).Field("start", &ParticleAttractor::start);
}

template <class Action>
void ParticleSystem::ForSystems(bool withChildren, Action action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  // This system is not added separately; the search from its owner has to return it along with the
  // children.
  for (ParticleSystem* system : Owner().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& system) {
    // A system that is still emitting keeps its place in the cycle. One that has stopped starts a
    // new cycle, keeps the particles still in flight and loses any pending stop action.
    if (system.emitting_) return;
    system.cycleTime_ = 0.0f;
    system.emissionDebt_ = 0.0f;
    system.emitting_ = true;
    system.playing_ = true;
    system.stopActionDue_ = false;
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSystems(withChildren, [behavior](ParticleSystem& system) {
    // Only a playing system earns a stop action, so stopping one that has already run out does not
    // trigger it again. The action itself waits for a later Simulate, even when the particles are
    // cleared here.
    if (system.playing_) system.stopActionDue_ = true;
    system.emitting_ = false;
    system.playing_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) system.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(withChildren, [](ParticleSystem& system) { system.particles_.clear(); });
}

// Works on a stopped system too, since Simulate moves particles whether or not it is emitting. A
// count of zero or less does nothing.
void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(seconds, kShortestDuration); }

void ParticleSystem::SetAttractor(Transform* target, float start) {
  attractor_.target = target;
  attractor_.start = start;
}

void ParticleSystem::Awake() {
  // Each system has its own sequence, the same on every run: effects never disturb the game's
  // random numbers.
  random_.seed(static_cast<std::uint32_t>(InstanceId() * 2654435761u));
  // Loaded data is written straight to the field and bypasses SetDuration, so the floor is applied
  // again here.
  duration_ = std::max(duration_, kShortestDuration);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // Starts this system alone; child systems have their own OnEnable and their own playOnAwake
  // setting.
  if (playOnAwake_) Play(false);
}

void ParticleSystem::Update() { Simulate(engine::Time::DeltaTime()); }

void ParticleSystem::Simulate(float deltaTime) {
  // With time standing still nothing moves, spawns or finishes, and a due stop action waits.
  if (deltaTime <= 0.0f) return;
  const Vec3 pull = kGravity * gravityModifier_ * deltaTime;
  for (Particle& particle : particles_) {
    particle.age += deltaTime;
    // Velocity changes before position, so this frame's gravity already counts in this frame's
    // move.
    particle.velocity += pull;
    particle.position += particle.velocity * deltaTime;
  }
  // Expired particles go before new ones come, which frees their places under the particle limit.
  // New particles start at age 0 and first move in the next step.
  std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });
  if (emitting_) AdvanceEmission(deltaTime);
  if (!emitting_ && particles_.empty()) playing_ = false;
  // Kept last, because the action may disable or destroy the owner.
  if (stopActionDue_ && !emitting_ && particles_.empty()) FinishWhenDone();
}

void ParticleSystem::FinishWhenDone() {
  // Active children that still emit or have particles hold the action back. The flag stays set, so
  // each later Simulate asks again until they are done.
  for (const ParticleSystem* child : Owner().GetComponentsInChildren<ParticleSystem>()) {
    if (child != this && child->IsActiveAndEnabled() && (child->IsEmitting() || child->ParticleCount() > 0)) return;
  }
  // Cleared before acting, so the action runs once per stop.
  stopActionDue_ = false;
  switch (stopAction_) {
    case ParticleStopAction::None:
      return;
    case ParticleStopAction::Disable:
      Owner().SetActive(false);
      return;
    case ParticleStopAction::Destroy:
      Destroy(&Owner());
      return;
  }
}

void ParticleSystem::AdvanceEmission(float deltaTime) {
  // Cycle by cycle, so a frame that crosses the end of a looping cycle fires the next cycle's
  // early bursts too.
  float remaining = deltaTime;
  while (remaining > 0.0f && emitting_) {
    const float from = cycleTime_;
    // A step never runs past the end of the cycle. With duration 1, cycle time 0.9 and a frame of
    // 0.3, the first step is 0.1 and the second, in the next cycle, 0.2.
    const float step = std::min(remaining, duration_ - from);
    for (const ParticleBurst& burst : bursts_) {
      // The interval is half open, so a burst on the border between two steps fires once. One
      // timed at the duration or later does not fire.
      if (burst.time >= from && burst.time < from + step) Emit(burst.count);
    }
    // Fractions of a particle carry over between frames. At 10 per second and steps of 0.016 s the
    // debt grows by 0.16; the seventh step brings it to 1.12, which spawns one particle and leaves
    // 0.12.
    emissionDebt_ += rateOverTime_ * step;
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ = from + step;
    remaining -= step;
    if (cycleTime_ >= duration_) {
      cycleTime_ = 0.0f;
      // Without looping, emission ends here, the loop drops what is left of the frame, and the
      // stop action becomes due once the particles are gone.
      emitting_ = looping_;
      stopActionDue_ = !looping_;
    }
  }
}

// Maps a 32-bit random number to 0 to 1, with both ends possible.
float ParticleSystem::Uniform() { return static_cast<float>(random_()) / 4294967295.0f; }

void ParticleSystem::Spawn() {
  // At the limit the particle is dropped, not postponed: AdvanceEmission has already taken it off
  // the debt.
  if (ParticleCount() >= maxParticles_) return;
  Vec3 position{0.0f};
  Vec3 direction = Directions::Forward;
  if (shape_ == ParticleShape::Sphere) {
    // A uniform point in the ball; particles fly straight out from the middle.
    Vec3 point;
    // Points in the cube around the ball are drawn until one falls inside. Scaling a random
    // direction by a random length would crowd them in the middle.
    do {
      point = Vec3(Uniform(), Uniform(), Uniform()) * 2.0f - Vec3(1.0f);
    } while (glm::dot(point, point) > 1.0f);
    position = point * radius_;
    // A point almost at the centre has no usable direction, so it goes up.
    direction = glm::length(point) > kEpsilon ? glm::normalize(point) : Directions::Up;
  } else {
    // A point on the cone's base disc; the further out, the more the particle leans outwards.
    Vec2 disc;
    do {
      disc = Vec2(Uniform(), Uniform()) * 2.0f - Vec2(1.0f);
    } while (glm::dot(disc, disc) > 1.0f);
    position = Vec3(disc * radius_, 0.0f);
    // The cone opens along +Z. A particle on the rim leans by the full angle; with an angle of 30
    // degrees, one halfway out leans by atan(0.5 × 0.577), about 16 degrees.
    direction = glm::normalize(Vec3(disc * std::tan(angle_ * kDegToRad), 1.0f));
  }
  Particle particle;
  // Kept above zero because age is divided by lifetime for size, colour and attraction.
  particle.lifetime = std::max(startLifetime_.At(Uniform()), kEpsilon);
  particle.size = startSize_.At(Uniform());
  particle.color = startColor_.At(Uniform());
  const float speed = startSpeed_.At(Uniform());
  // World-space particles are placed once and then no longer follow the object. Local ones stay in
  // its space and are transformed whenever their position is asked for, so they move along with
  // it.
  if (simulationSpace_ == SimulationSpace::World) {
    particle.position = GetTransform().TransformPoint(position);
    particle.velocity = GetTransform().TransformDirection(direction) * speed;
  } else {
    particle.position = position;
    particle.velocity = direction * speed;
  }
  particles_.push_back(particle);
}

Vec3 ParticleSystem::WorldPosition(const Particle& particle) const {
  return simulationSpace_ == SimulationSpace::World ? particle.position
                                                    : GetTransform().TransformPoint(particle.position);
}

Vec3 ParticleSystem::PositionOf(const Particle& particle) const {
  const Vec3 flying = WorldPosition(particle);
  const Transform* target = attractor_.target.Get();
  if (target == nullptr) return flying;
  // Stopping short of 1 keeps the division by 1 - start defined.
  const float start = std::clamp(attractor_.start, 0.0f, 0.999f);
  // Progress from the start of the pull to the end of life. With start 0.5, a particle at 0.625 of
  // its life has 0.25; the smoothing below turns that into about 0.16 of the way to the target, so
  // the pull begins and ends gently.
  const float pull = std::clamp((particle.age / particle.lifetime - start) / (1.0f - start), 0.0f, 1.0f);
  return glm::mix(flying, target->Position(), pull * pull * (3.0f - 2.0f * pull));
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (!sizeOverLifetime_.enabled) return particle.size;
  return particle.size * LerpUnclamped(sizeOverLifetime_.from, sizeOverLifetime_.to, particle.age / particle.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  if (!colorOverLifetime_.enabled) return particle.color;
  return particle.color * Color::Lerp(colorOverLifetime_.from, colorOverLifetime_.to, particle.age / particle.lifetime);
}

Bounds ParticleSystem::WorldBounds() const {
  // The object's own position is always inside, even when all particles have flown away from it.
  Bounds bounds(GetTransform().Position(), Vec3(0.0f));
  float largest = 0.0f;
  for (const Particle& particle : particles_) {
    bounds.Encapsulate(PositionOf(particle));
    largest = std::max(largest, particle.size);
  }
  // Age over lifetime stays between 0 and 1, so the larger of the two ends bounds the scale at any
  // age.
  const float sizeScale =
      sizeOverLifetime_.enabled ? std::max({sizeOverLifetime_.from, sizeOverLifetime_.to, 0.0f}) : 1.0f;
  bounds.extents += Vec3(largest * sizeScale * 0.5f);
  return bounds;
}

void ParticleSystem::Collect(DrawList& list, const CameraView& view) const {
  if (particles_.empty() || !drawnByCameras_) return;
  const Material* material = SharedMaterial();
  DynamicDraw look;
  look.material = material;
  look.texture = DrawnTexture();
  // Particles are never drawn opaque: an opaque material, or none, falls back to alpha blending.
  look.blend = material != nullptr && material->Blend() != BlendMode::Opaque ? material->Blend() : BlendMode::Alpha;
  look.tint = Renderer::DrawnColor();
  // The whole system is sorted against other draws by its object's depth; the sort below only
  // orders particles among themselves.
  list.BeginDynamic(look, view.Depth(GetTransform().Position()));

  struct Placed {
    Vec3 position;
    float depth;
    const Particle* particle;
  };
  // Position and depth are worked out once per particle, not in each comparison of the sort. The
  // pointers stay valid because `particles_` does not change while drawing.
  std::vector<Placed> placed;
  placed.reserve(particles_.size());
  for (const Particle& particle : particles_) {
    const Vec3 position = PositionOf(particle);
    placed.push_back({position, view.Depth(position), &particle});
  }
  // Blended particles cover each other far to near; added light does not care.
  if (look.blend == BlendMode::Alpha) {
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
  }
  for (const Placed& entry : placed) {
    const float size = SizeOf(*entry.particle);
    // Half the size each way along the view's own axes, so the quad faces the camera and is `size`
    // wide and high.
    const Vec3 right = view.right * (size * 0.5f);
    const Vec3 up = view.up * (size * 0.5f);
    const Vec4 rgba = ColorOf(*entry.particle).ToVec4();
    list.AddQuad({DynamicVertex{entry.position - right - up, {0.0f, 0.0f}, rgba},
                  DynamicVertex{entry.position - right + up, {0.0f, 1.0f}, rgba},
                  DynamicVertex{entry.position + right + up, {1.0f, 1.0f}, rgba},
                  DynamicVertex{entry.position + right - up, {1.0f, 0.0f}, rgba}});
  }
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& type) {
  type.Field("duration", &ParticleSystem::duration_)
      .Field("looping", &ParticleSystem::looping_)
      .Field("playOnAwake", &ParticleSystem::playOnAwake_)
      .Field("startLifetime", &ParticleSystem::startLifetime_)
      .Field("startSpeed", &ParticleSystem::startSpeed_)
      .Field("startSize", &ParticleSystem::startSize_)
      .Field("startColor", &ParticleSystem::startColor_)
      .Field("gravityModifier", &ParticleSystem::gravityModifier_)
      .Field("simulationSpace", &ParticleSystem::simulationSpace_)
      .Field("maxParticles", &ParticleSystem::maxParticles_)
      .Field("rateOverTime", &ParticleSystem::rateOverTime_)
      .Field("bursts", &ParticleSystem::bursts_)
      .Field("shape", &ParticleSystem::shape_)
      .Field("radius", &ParticleSystem::radius_)
      .Field("angle", &ParticleSystem::angle_)
      .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_)
      .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime_)
      .Field("stopAction", &ParticleSystem::stopAction_)
      .Field("attractor", &ParticleSystem::attractor_);
}

}  // namespace engine
