/*
 * Builds a fade from two callbacks that read and write the graphic's colour.
 */
#include "game/ui/GraphicFade.h"

#include "engine/tween/Tweens.h"

namespace Brenvik::Systems::UI {

engine::Tween FadeGraphic(engine::ui::Graphic& graphic, float alpha, float duration) {
  // The callbacks hold this bare pointer, so they rely on the link below to end the tween with the
  // graphic.
  engine::ui::Graphic* faded = &graphic;
  return engine::Tweens::Fade([faded] { return faded->GetColor(); },
                              [faded](engine::Color color) { faded->SetColor(color); }, alpha, duration)
      .SetLink(graphic);
}

}  // namespace Brenvik::Systems::UI
