/*
 * Copies the rectangle's width and height into the material each time the image is enabled.
 */
#include "game/ui/RadialImage.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/RectTransform.h"

namespace Brenvik::Systems::Core::UIElements {
namespace {

// Resolved once for the class.
int WidthId() {
  // Filled on the first call and reused, which spares a lookup by name at each enable.
  static const int id = engine::Shader::PropertyToID("_Width");
  return id;
}

int HeightId() {
  static const int id = engine::Shader::PropertyToID("_Height");
  return id;
}

}  // namespace

void RadialImage::OnEnable() {
  // The base is enabled first, and stays so when the material or rectangle is missing and no size
  // is passed on.
  engine::ui::Image::OnEnable();
  engine::Material* material = GetMaterial();
  const engine::ui::RectTransform* rect = GetRectTransform();
  if (material == nullptr || rect == nullptr) return;
  material->SetFloat(WidthId(), rect->Width());
  material->SetFloat(HeightId(), rect->Height());
}

IRONCOURSE_TYPE(RadialImage, engine::ui::Image);

}  // namespace Brenvik::Systems::Core::UIElements
