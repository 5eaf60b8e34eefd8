#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace Brenvik::Systems::UI {

// Tweens the alpha of a graphic's colour over `duration` with the default easing; the tween dies
// with the graphic.
engine::Tween FadeGraphic(engine::ui::Graphic& graphic, float alpha, float duration);

}  // namespace Brenvik::Systems::UI
