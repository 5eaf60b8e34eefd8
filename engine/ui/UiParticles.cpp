/*
 * Turns the live particles of a sibling ParticleSystem into quads in this object's space. While
 * enabled it takes the drawing over from the cameras, and hands it back when disabled.
 */
#include "engine/ui/UiParticles.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

IRONCOURSE_TYPE(UiParticles, Graphic);

UiParticles::UiParticles() { SetRaycastTarget(false); }

ParticleSystem* UiParticles::System() const {
  // The lookup is cached; it is repeated whenever the reference yields nothing, so a system
  // missing earlier can still be found.
  if (ParticleSystem* known = system_.Get()) return known;
  ParticleSystem* found = GetComponent<ParticleSystem>();
  system_ = found;
  return found;
}

const Texture* UiParticles::MainTexture() const {
  if (sprite_ != nullptr) return &sprite_->GetTexture();
  const ParticleSystem* system = System();
  return system != nullptr ? system->ParticleTexture() : nullptr;
}

void UiParticles::PopulateMesh(UiMesh& mesh, const Color& color) const {
  const ParticleSystem* system = System();
  if (system == nullptr) return;
  const Color tint = color * system->ParticleTint();
  const Transform& transform = GetTransform();
  for (const ParticleSystem::Particle& particle : system->Particles()) {
    // Particle positions are brought from world space into the object's own, which the mesh uses.
    const Vec2 centre(transform.InverseTransformPoint(system->PositionOf(particle)));
    const Vec2 size(system->SizeOf(particle));
    // AddRect takes the low corner: centre (10, 10) with size 4 starts at (8, 8).
    mesh.AddRect({centre - size * 0.5f, size}, {Vec2(0.0f), Vec2(1.0f)}, system->ColorOf(particle) * tint);
  }
}

void UiParticles::OnEnable() {
  if (ParticleSystem* system = System()) system->SetDrawnByCameras(false);
}

void UiParticles::OnDisable() {
  if (ParticleSystem* system = System()) system->SetDrawnByCameras(true);
}

void UiParticles::Describe(TypeBuilder<UiParticles>& type) { type.Field("sprite", &UiParticles::sprite_); }

}  // namespace engine::ui
