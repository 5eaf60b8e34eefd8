#pragma once

#include <vector>

#include "engine/core/Bounds.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnabledInstances.h"

namespace engine {

class Camera;
class DrawList;
class Material;
class Texture;
struct CameraView;
template <class C>
class TypeBuilder;

// Something visible in the 3D scene: a material, a per-renderer property block, world bounds.
// Disabling the component hides it. Enabled renderers are drawn by every camera whose culling
// mask holds their layer and whose view their bounds touch.
class Renderer : public Component {
 public:
  // Enabled renderers of the loaded scenes, in the order they were enabled.
  static const std::vector<Renderer*>& AllRenderers();

  Material* SharedMaterial() const { return material_; }
  void SetSharedMaterial(Material* material) { material_ = material; }

  // Copies the block's values; an empty block brings back the material's own values.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  // Copies the renderer's overrides into `block` (empty when there are none).
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = block_; }
  bool HasPropertyBlock() const { return !block_.IsEmpty(); }

  virtual Bounds WorldBounds() const = 0;
  // On the camera's culling mask and touching its view volume.
  bool IsVisibleFrom(const Camera& camera) const;
  virtual bool IsVisibleFrom(const CameraView& view) const;
  // Adds what this renderer draws for one camera.
  virtual void Collect(DrawList& list, const CameraView& view) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeBuilder<Renderer>& type);

 protected:
  // A property as this renderer draws it: the block's value, else the material's.
  Vec4 DrawnColor(int id = ShaderProperties::kBaseColor) const;
  const Texture* DrawnTexture() const;
  float DrawnFloat(int id) const;

 private:
  Material* material_ = nullptr;
  MaterialPropertyBlock block_;
  EnabledInstances<Renderer>::Slot enabledSlot_;
};

}  // namespace engine
