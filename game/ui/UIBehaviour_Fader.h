#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/ui/UIBehaviour_Component.h"

namespace Brenvik::Systems::UI {

// Dims the background with its screen: when the screen opens its image fades to half alpha and
// blocks touches; when it closes the image fades out and lets touches through at once. Each fade
// replaces the one still running.
class UIBehaviour_Fader : public UIBehaviour_Component {
 public:
  static constexpr float kDarkAlpha = 0.5f;
  static constexpr float kFadeTime = 0.33f;

  static void Describe(engine::TypeBuilder<UIBehaviour_Fader>& type);

  void Activated() override;
  void Deactivated() override;
  void OnDestroy() override;

 private:
  // `img`, or the first image on this object or below it (inactive ones included); kept.
  engine::ui::Image* Image();
  void Fade(float alpha);

  engine::Ref<engine::ui::Image> img;
  engine::Tween fade_;
};

}  // namespace Brenvik::Systems::UI
