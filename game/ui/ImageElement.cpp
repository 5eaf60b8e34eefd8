/*
 * Looks up the image on its own object when first needed and hands sprites to it; without an
 * image, a sprite is dropped.
 */
#include "game/ui/ImageElement.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneCodecs.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::Core::UIElements {

void ImageElement::Describe(engine::TypeBuilder<ImageElement>& type) {
  type.Field("_image", &ImageElement::_image).Method("SetImage", &ImageElement::SetImage);
}

engine::ui::Image* ImageElement::ThisImage() {
  // Only a successful search is kept, so a missing image is searched for and reported again on
  // each call.
  if (!_image) {
    _image = GetComponent<engine::ui::Image>();
    if (!_image) UI::ReportMissingPart(*this, "image");
  }
  return _image.Get();
}

void ImageElement::SetImage(engine::ui::Sprite* sprite) {
  if (engine::ui::Image* image = ThisImage()) image->SetSprite(sprite);
}

IRONCOURSE_TYPE(ImageElement, engine::Component);

}  // namespace Brenvik::Systems::Core::UIElements
