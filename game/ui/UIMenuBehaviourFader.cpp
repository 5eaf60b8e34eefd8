/*
 * Darkens an image in step with a screen's onOpen and onClose. OnEnable picks the screen through
 * Followed and subscribes, OnDisable unsubscribes from that same screen, and fade_ holds the one
 * fade in progress.
 */
#include "game/ui/UIMenuBehaviourFader.h"

#include "engine/scene/SceneCodecs.h"
#include "game/ui/GraphicFade.h"
#include "game/ui/MissingPart.h"
#include "game/ui/UIBehaviour.h"

namespace Brenvik::Systems::UI {

void UIMenuBehaviourFader::Describe(engine::TypeBuilder<UIMenuBehaviourFader>& type) {
  type.Field("_darkAlpha", &UIMenuBehaviourFader::_darkAlpha)
      .Field("_overrideBehaviour", &UIMenuBehaviourFader::_overrideBehaviour)
      .Field("_overridenBehaviour", &UIMenuBehaviourFader::_overridenBehaviour);
}

void UIMenuBehaviourFader::OnEnable() {
  UIBehaviour* screen = Followed();
  if (screen == nullptr) {
    ReportMissingPart(*this, "screen to follow");
    return;
  }
  screen->onOpen.Add(this, &UIMenuBehaviourFader::OnOpen);
  screen->onClose.Add(this, &UIMenuBehaviourFader::OnClose);
  // Stored only after both subscriptions, so OnDisable has nothing to undo when no screen was
  // found.
  heard_ = screen;
}

void UIMenuBehaviourFader::OnDisable() {
  if (UIBehaviour* screen = heard_.Get()) {
    screen->onOpen.Remove(this, &UIMenuBehaviourFader::OnOpen);
    screen->onClose.Remove(this, &UIMenuBehaviourFader::OnClose);
  }
  heard_.Reset();
}

void UIMenuBehaviourFader::OnDestroy() { fade_.Kill(); }

UIBehaviour* UIMenuBehaviourFader::Followed() {
  // With the override switched on, an empty reference means no screen at all; there is no falling
  // back to the nearest one.
  if (_overrideBehaviour) return _overridenBehaviour.Get();
  if (!_behaviour) _behaviour = GetComponentInParent<UIBehaviour>();
  return _behaviour.Get();
}

void UIMenuBehaviourFader::OnOpen() {
  engine::ui::Image* image = ThisImage();
  if (image == nullptr) return;
  image->SetRaycastTarget(true);
  // Also drops a closing fade's completion, which would otherwise stop the image blocking while
  // the screen is open.
  fade_.Kill();
  fade_ = FadeGraphic(*image, _darkAlpha, kFadeTime);
}

void UIMenuBehaviourFader::OnClose() {
  engine::ui::Image* image = ThisImage();
  if (image == nullptr) return;
  fade_.Kill();
  // Captures the raw image pointer; OnDestroy kills the fade so the completion does not run after
  // this component is gone.
  fade_ = FadeGraphic(*image, 0.0f, kFadeTime).OnComplete([image] { image->SetRaycastTarget(false); });
}

IRONCOURSE_TYPE(UIMenuBehaviourFader, Core::UIElements::ImageElement);

}  // namespace Brenvik::Systems::UI
