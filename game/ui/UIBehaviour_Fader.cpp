/*
 * Fades one image up and down as its screen calls Activated and Deactivated, switching its raycast
 * target at the same moment. Both go through Image, which finds and keeps the image, and Fade,
 * which owns the running tween.
 */
#include "game/ui/UIBehaviour_Fader.h"

#include "engine/scene/SceneCodecs.h"
#include "game/ui/GraphicFade.h"
#include "game/ui/MissingPart.h"

namespace Brenvik::Systems::UI {

void UIBehaviour_Fader::Describe(engine::TypeBuilder<UIBehaviour_Fader>& type) {
  type.Field("img", &UIBehaviour_Fader::img);
}

void UIBehaviour_Fader::Activated() {
  Fade(kDarkAlpha);
  if (engine::ui::Image* image = Image()) image->SetRaycastTarget(true);
}

void UIBehaviour_Fader::Deactivated() {
  Fade(0.0f);
  if (engine::ui::Image* image = Image()) image->SetRaycastTarget(false);
}

void UIBehaviour_Fader::OnDestroy() { fade_.Kill(); }

engine::ui::Image* UIBehaviour_Fader::Image() {
  if (!img) {
    img = GetComponentInChildren<engine::ui::Image>(true);
    if (!img) ReportMissingPart(*this, "image to fade");
  }
  return img.Get();
}

void UIBehaviour_Fader::Fade(float alpha) {
  // Killed first so that two tweens never drive the same image's alpha.
  fade_.Kill();
  if (engine::ui::Image* image = Image()) fade_ = FadeGraphic(*image, alpha, kFadeTime);
}

IRONCOURSE_TYPE(UIBehaviour_Fader, UIBehaviour_Component);

}  // namespace Brenvik::Systems::UI
