#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

namespace engine::ui {

class Sprite;

// Draws the particles of the ParticleSystem on its object in its canvas instead of the 3D view:
// among the canvas's graphics in hierarchy order, so above every graphic before it (a burst of
// coins flying over the HUD to the currency counter). The system runs as ever, in its object's
// space, so under a canvas its positions, speeds and sizes are in canvas units; cameras leave it
// to this graphic while it is enabled. Each particle is a square of its size showing `sprite`
// (without one, the material's texture), in its colour (over its lifetime) × the material's
// colour × this graphic's colour, alpha blended. Not a ray-cast target unless the data says so.
//
// Data: {"type": "UiParticles", "sprite": "Dot", "color": "#FFFFFF"} beside a
//       {"type": "ParticleSystem", ...}
class UiParticles final : public Graphic {
 public:
  UiParticles();

  ParticleSystem* System() const;
  Sprite* GetSprite() const { return sprite_; }
  void SetSprite(Sprite* sprite) { sprite_ = sprite; }
  const Texture* MainTexture() const override;
  void PopulateMesh(UiMesh& mesh, const Color& color) const override;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<UiParticles>& type);

 private:
  Sprite* sprite_ = nullptr;
  mutable Ref<ParticleSystem> system_;
};

}  // namespace engine::ui
