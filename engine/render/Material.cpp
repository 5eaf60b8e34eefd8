/*
 * Lists the material's data fields.
 */
#include "engine/render/Material.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

IRONCOURSE_TYPE(Material, SharedAsset);

// `properties_` is inherited from PropertyAccess, so its member pointer has the base's type; the
// cast turns it into a pointer to a member of Material.
void Material::Describe(TypeBuilder<Material>& type) {
  type.Field("shader", &Material::shader_)
      .Field("blend", &Material::blend_)
      .Field("doubleSided", &Material::doubleSided_)
      .Field("properties", static_cast<PropertySet Material::*>(&Material::properties_))
      .Field("mainTextureOffset", &Material::mainTextureOffset_)
      .Field("mainTextureScale", &Material::mainTextureScale_);
}

}  // namespace engine
