#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Brenvik::Systems::Core::UIElements {

// The base of the game's image components: it wraps the image on its object (or its `_image`).
class ImageElement : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<ImageElement>& type);

  // Found on first use and kept; null (reported) when the object has no image.
  engine::ui::Image* ThisImage();
  virtual void SetImage(engine::ui::Sprite* sprite);

 protected:
  ImageElement() = default;

 private:
  engine::Ref<engine::ui::Image> _image;
};

}  // namespace Brenvik::Systems::Core::UIElements
