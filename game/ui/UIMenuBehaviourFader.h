#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/ui/ImageElement.h"

namespace Brenvik::Systems::UI {

class UIBehaviour;

// An image that darkens while a screen is open: the nearest screen above it, or the one it names
// (`_overridenBehaviour`, when `_overrideBehaviour` is set). On open it blocks touches at once and
// fades to `_darkAlpha`; on close it fades out and lets touches through when the fade ends. A
// reopening within the fade cancels that fade, so the image goes on blocking.
class UIMenuBehaviourFader : public Core::UIElements::ImageElement {
 public:
  static constexpr float kFadeTime = 0.33f;

  static void Describe(engine::TypeBuilder<UIMenuBehaviourFader>& type);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // The screen it follows; the nearest one is looked up on first use and kept.
  UIBehaviour* Followed();
  void OnOpen();
  void OnClose();

  float _darkAlpha = 0.5f;
  bool _overrideBehaviour = false;
  engine::Ref<UIBehaviour> _overridenBehaviour;
  engine::Ref<UIBehaviour> _behaviour;
  // The screen whose announcements it hears, so the same one is let go when it is disabled.
  engine::Ref<UIBehaviour> heard_;
  engine::Tween fade_;
};

}  // namespace Brenvik::Systems::UI
