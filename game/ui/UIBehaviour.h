#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Multicast.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ScreenTransition.h"

namespace Brenvik::Systems::UI {

class UIAnimateable;
class UIBehaviour_Component;
class UIState;
class UISystem;

// A screen: a full-screen object of the UI canvas that is open in some UI states and closed in the
// others. It follows its system's announcements and opens or closes its child "Content" with its
// transition (the screen object itself stays put), tells every UIBehaviour_Component below it,
// pops its animateables in, and announces onOpen and onClose.
//
// Decisions beyond the bare rules:
//   - A new transition takes over from one still running: the tweens of the one before are killed
//     where they stand, so a quick open-then-close ends closed and no stale completion puts the
//     content back (pop-ins are killed only by the next opening).
//   - The closed position follows the screen's size: when the rectangle (or the root canvas's
//     width) changes, it is computed again and a closed screen at rest moves there, so a resized
//     window never shows a closed screen nor lets it catch the pointer. Parked screens (Dissolve,
//     Scale, Fade) sit beyond the whole canvas's width.
//   - A screen announced a state before its first frame prepares itself then.
//   - Kept animateables and components that were destroyed since are skipped.
//   - A missing "Content" child, a Dissolve without a canvas group or a screen without a
//     rectangle is reported (naming the object); the screen still opens and closes, without
//     moving what it lacks.
class UIBehaviour : public engine::Component {
 public:
  static constexpr float kPopInStagger = 0.025f;

  static void Describe(engine::TypeBuilder<UIBehaviour>& type);

  engine::Multicast<> onOpen;
  engine::Multicast<> onClose;

  bool IsOpen() const { return _isOpen; }
  // The state that opened the screen; null while it is closed.
  UIState* CurrentActiveState() const { return currentActiveState; }
  UISystem* System() const { return uiSystem; }
  ScreenTransition Transition() const { return transition; }
  // The content's local position while closed.
  const engine::Vec3& InactivePoint() const { return _inactivePoint; }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  virtual void UISystem_OnStateChanged(UIState* state);
  // Debug: activates one of the screen's states at random.
  void TestActivate();

 protected:
  virtual void OnOpened();
  virtual void OnClosed();

 private:
  struct Measure {
    engine::Vec2 screenSize{0.0f};
    float canvasWidth = 0.0f;
    bool operator==(const Measure&) const = default;
  };

  bool Lists(const UIState* state) const;
  void Prepare();
  Measure Measured() const;
  void OpenContent();
  void CloseContent();
  // Kills the tweens of the transition still running, where they stand.
  void StopTransition();
  void MoveContent(engine::Transform& content, bool opening);
  engine::Tween FadeGroup(float alpha);
  void PopIn();
  void PlaceContent(const engine::Vec3& position);
  // The components below, as they were when this announcement began.
  std::vector<UIBehaviour_Component*> LiveComponents() const;

  UISystem* uiSystem = nullptr;
  std::vector<UIState*> activeStates;
  ScreenTransition transition = ScreenTransition::FromLeft;
  float time = 0.0f;
  bool _isOpen = false;

  UIState* currentActiveState = nullptr;
  std::vector<engine::Ref<UIBehaviour_Component>> comps;
  engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
  engine::Ref<engine::SceneObject> _content;
  engine::Vec3 _activePoint{0.0f};
  engine::Vec3 _inactivePoint{0.0f};
  engine::Ref<engine::ui::RectTransform> _canvas;
  engine::Ref<engine::ui::RectTransform> rootCanvas_;
  std::vector<engine::Ref<UIAnimateable>> _animateables;
  bool animateablesFound_ = false;
  bool prepared_ = false;
  Measure measured_;
  engine::Tween move_;
  engine::Tween alpha_;
  engine::Tween scale_;
  std::vector<engine::Tween> popIns_;
};

}  // namespace Brenvik::Systems::UI
