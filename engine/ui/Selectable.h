#pragma once

#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

enum class SelectableTransition { None, ColorTint };
IRONCOURSE_ENUM(SelectableTransition, None, ColorTint)

// The base of controls (buttons, sliders): whether they can be used (their own `interactable`
// and that of every canvas group above them), and their state shown on the target graphic (the
// graphic on the same object when none is set) as a tint at once: disabled, pressed (the pointer
// went down on it and is still over it) or normal.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and so is every canvas group above.
  bool IsInteractable() const;
  bool IsPressed() const { return pointerDown_ && pointerInside_; }

  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  SelectableTransition Transition() const { return transition_; }
  void SetTransition(SelectableTransition transition);
  const Color& NormalColor() const { return normalColor_; }
  void SetNormalColor(const Color& color);
  const Color& PressedColor() const { return pressedColor_; }
  void SetPressedColor(const Color& color);
  const Color& DisabledColor() const { return disabledColor_; }
  void SetDisabledColor(const Color& color);

  // Shows the current state on the target graphic.
  void RefreshTint();

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& eventData) override;
  void OnPointerUp(const PointerEventData& eventData) override;
  void OnPointerEnter(const PointerEventData& eventData) override;
  void OnPointerExit(const PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Selectable>& type);

 private:
  bool interactable_ = true;
  SelectableTransition transition_ = SelectableTransition::ColorTint;
  Ref<Graphic> targetGraphic_;
  Color normalColor_ = Color::White();
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  bool pointerDown_ = false;
  bool pointerInside_ = false;
};

}  // namespace engine::ui
