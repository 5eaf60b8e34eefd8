#pragma once

#include "engine/ui/Image.h"

namespace Brenvik::Systems::Core::UIElements {

// An image that tells its material how big it is drawn: when enabled it sets the material's
// float properties "_Width" and "_Height" to its rectangle's size (shaders that draw rings and
// radial fills in pixels read them). A later change of the rectangle is not passed on.
class RadialImage : public engine::ui::Image {
 public:
  void OnEnable() override;
};

}  // namespace Brenvik::Systems::Core::UIElements
