/*
 * Turns the UI system's state announcements into opening and closing one screen. OnEnable gathers
 * the components to notify and subscribes; Prepare then finds the parts and parks closed content,
 * from Start or from the first announcement that concerns the screen, whichever comes first.
 * UISystem_OnStateChanged compares the announced state with activeStates and runs OpenContent or
 * CloseContent, which start the tweens and tell the components; after that OnOpened or OnClosed
 * flips _isOpen and informs outside listeners. Update keeps the closed position in step with the
 * measured sizes, and the stored tweens let a later transition cancel an earlier one.
 */
#include "game/ui/UIBehaviour.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "game/ui/MissingPart.h"
#include "game/ui/UIAnimateable.h"
#include "game/ui/UIBehaviour_Component.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"

namespace Brenvik::Systems::UI {
namespace {

// Looks at direct children only, so a "Content" nested deeper is not found; among equal names the
// first child wins.
engine::SceneObject* DirectChildNamed(const engine::SceneObject& parent, std::string_view name) {
  for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
    if (parent.Child(i).Name() == name) return &parent.Child(i);
  }
  return nullptr;
}

// The rectangle of the outermost canvas above `object` (the one fitted to the screen).
engine::ui::RectTransform* RootCanvasRect(engine::SceneObject& object) {
  engine::ui::RectTransform* root = nullptr;
  for (engine::SceneObject* above = &object; above != nullptr; above = above->Parent()) {
    // Each canvas met on the way up overwrites the one before, so the last one kept is the
    // outermost. The walk starts at the object itself, which may be that canvas.
    if (above->GetComponent<engine::ui::Canvas>() != nullptr) root = above->GetComponent<engine::ui::RectTransform>();
  }
  return root;
}

}  // namespace

void UIBehaviour::Describe(engine::TypeBuilder<UIBehaviour>& type) {
  type.Field("uiSystem", &UIBehaviour::uiSystem)
      .Field("activeStates", &UIBehaviour::activeStates)
      .Field("transition", &UIBehaviour::transition)
      .Field("time", &UIBehaviour::time)
      .Field("_isOpen", &UIBehaviour::_isOpen)
      .Method("TestActivate", &UIBehaviour::TestActivate);
}

void UIBehaviour::OnEnable() {
  // Rebuilt on each enable, so a component added below later is heard from the next enable on. The
  // `true` takes in inactive objects as well.
  comps.clear();
  for (UIBehaviour_Component* component : Owner().GetComponentsInChildren<UIBehaviour_Component>(true)) {
    comps.emplace_back(component);
  }
  if (uiSystem != nullptr) uiSystem->onStateChanged.Add(this, &UIBehaviour::UISystem_OnStateChanged);
}

void UIBehaviour::Start() { Prepare(); }

void UIBehaviour::Update() {
  // Before Prepare there are no rectangles to measure and no content to place.
  if (!prepared_) return;
  const Measure now = Measured();
  // Equal sizes end the frame's work here, so the content is not repositioned every frame.
  if (now == measured_) return;
  measured_ = now;
  _inactivePoint = ClosedPosition(transition, now.screenSize, now.canvasWidth);
  // A closing slide still running ends on the new point (its completion reads it).
  if (!_isOpen && !move_.IsActive()) PlaceContent(_inactivePoint);
}

void UIBehaviour::OnDisable() {
  if (uiSystem != nullptr) uiSystem->onStateChanged.Remove(this, &UIBehaviour::UISystem_OnStateChanged);
}

// The slide's completion captures `this`, so it must not outlive the screen; the pop-ins are
// killed separately because StopTransition leaves them running.
void UIBehaviour::OnDestroy() {
  StopTransition();
  for (const engine::Tween& popIn : popIns_) popIn.Kill();
}

void UIBehaviour::UISystem_OnStateChanged(UIState* state) {
  if (state == nullptr) return;
  const bool mine = Lists(state);
  // A pop-up of another screen leaves this one as it is, open or closed.
  if (state->isPopUp && !mine) return;
  // Must come before either branch: both move the content between points that Prepare works out.
  Prepare();
  if (mine) {
    // Going from one listed state to another replays nothing, and currentActiveState keeps the
    // state that first opened the screen.
    if (_isOpen) return;
    OpenContent();
    // Components called by OpenContent may change the state and re-enter this method. If that
    // nested call has already opened the screen, onOpen is not announced a second time.
    if (!_isOpen) {
      OnOpened();
      currentActiveState = state;
    }
  } else {
    if (!_isOpen) return;
    CloseContent();
    if (_isOpen) {
      // Runs before the state is cleared, so onClose listeners can still read from
      // CurrentActiveState which state had opened the screen.
      OnClosed();
      currentActiveState = nullptr;
    }
  }
}

void UIBehaviour::TestActivate() {
  if (activeStates.empty()) return;
  UIState* state =
      activeStates[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(activeStates.size())))];
  if (state != nullptr) state->Activate();
}

void UIBehaviour::OnOpened() {
  // Set before the invoke, so listeners that ask IsOpen() get true; OnClosed keeps the same order.
  _isOpen = true;
  onOpen.Invoke();
}

void UIBehaviour::OnClosed() {
  _isOpen = false;
  onClose.Invoke();
}

// Compares pointers: a state counts as listed only if it is the very same asset.
bool UIBehaviour::Lists(const UIState* state) const {
  return std::ranges::find(activeStates, state) != activeStates.end();
}

// Does its work once, however often it is called. The order matters: _canvas and rootCanvas_ must
// be found before Measured reads them, and the closed point is computed from that measure.
void UIBehaviour::Prepare() {
  if (prepared_) return;
  prepared_ = true;
  _content = DirectChildNamed(Owner(), "Content");
  if (!_content) ReportMissingPart(*this, "child named \"Content\"");
  _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
  if (!_canvasGroup && transition == ScreenTransition::Dissolve) ReportMissingPart(*this, "canvas group to dissolve");
  _canvas = GetComponent<engine::ui::RectTransform>();
  if (!_canvas) ReportMissingPart(*this, "rectangle");
  rootCanvas_ = RootCanvasRect(Owner());
  _activePoint = engine::Vec3(0.0f);
  measured_ = Measured();
  _inactivePoint = ClosedPosition(transition, measured_.screenSize, measured_.canvasWidth);
  // _isOpen is a registered field, so a screen may arrive here already marked open; its content
  // then stays where it stands.
  if (!_isOpen) PlaceContent(_inactivePoint);
}

// A rectangle that is missing or destroyed leaves its part of the measure at zero.
UIBehaviour::Measure UIBehaviour::Measured() const {
  Measure measure;
  if (const engine::ui::RectTransform* own = _canvas.Get()) measure.screenSize = own->Size();
  if (const engine::ui::RectTransform* root = rootCanvas_.Get()) measure.canvasWidth = root->Width();
  return measure;
}

// The slide restarts from the closed point even when it interrupts a close halfway, while a
// dissolve continues from the group's current alpha. Without content the move and fade are
// skipped, but pop-ins and components still run.
void UIBehaviour::OpenContent() {
  StopTransition();
  if (engine::SceneObject* content = _content.Get()) {
    engine::Transform& moved = content->GetTransform();
    moved.SetLocalPosition(_inactivePoint);
    MoveContent(moved, true);
    if (transition == ScreenTransition::Dissolve) alpha_ = FadeGroup(1.0f).SetEase(engine::Ease::Linear);
    if (transition == ScreenTransition::Scale) {
      scale_ = engine::Tweens::Scale(moved, engine::Vec3(1.0f), time).SetEase(engine::Ease::Linear);
    }
  }
  PopIn();
  // Components hear of the opening before _isOpen changes, so IsOpen() is still false inside
  // Activated.
  for (UIBehaviour_Component* component : LiveComponents()) component->Activated();
}

void UIBehaviour::CloseContent() {
  StopTransition();
  if (engine::SceneObject* content = _content.Get()) {
    engine::Transform& moved = content->GetTransform();
    // Starts from the open point, so closing in the middle of an opening slide first jumps to the
    // fully open position.
    moved.SetLocalPosition(_activePoint);
    MoveContent(moved, false);
    // Fading out keeps the game's default easing.
    if (transition == ScreenTransition::Dissolve) alpha_ = FadeGroup(0.0f);
    if (transition == ScreenTransition::Scale) {
      scale_ = engine::Tweens::Scale(moved, engine::Vec3(0.0f), time).SetEase(engine::Ease::Linear);
    }
  }
  for (UIBehaviour_Component* component : LiveComponents()) component->Deactivated();
}

void UIBehaviour::StopTransition() {
  move_.Kill();
  alpha_.Kill();
  scale_.Kill();
}

// Callers run StopTransition first, since move_ is overwritten here without being killed. Fade
// jumps to its target with no tween; the other transitions slide over `time`, Dissolve and Scale
// included.
void UIBehaviour::MoveContent(engine::Transform& content, bool opening) {
  const engine::Vec3& target = opening ? _activePoint : _inactivePoint;
  if (transition == ScreenTransition::Fade) {
    content.SetLocalPosition(target);
    return;
  }
  // The tween's target is fixed when it starts, but the completion reads the member again. If the
  // window is resized during a closing slide, Update has changed _inactivePoint by then and the
  // content lands on the new point.
  move_ = engine::Tweens::LocalMove(content, target, time).SetEase(engine::Ease::Linear).OnComplete([this, opening] {
    PlaceContent(opening ? _activePoint : _inactivePoint);
  });
}

// Fades from whatever alpha the group has now. Without a group it returns an empty tween, which
// the callers still store in alpha_.
engine::Tween UIBehaviour::FadeGroup(float alpha) {
  engine::ui::CanvasGroup* group = _canvasGroup.Get();
  if (group == nullptr) return {};
  return engine::Tweens::To<float>([group] { return group->Alpha(); }, [group](float value) { group->SetAlpha(value); },
                                   alpha, time)
      .SetLink(*group);
}

void UIBehaviour::PopIn() {
  // The search runs on the first opening only; animateables added afterwards do not pop in.
  if (!animateablesFound_) {
    animateablesFound_ = true;
    for (UIAnimateable* animateable : Owner().GetComponentsInChildren<UIAnimateable>())
      _animateables.emplace_back(animateable);
  }
  // Pop-ins left from an earlier opening would compete with the new ones for the same scales.
  for (const engine::Tween& popIn : popIns_) popIn.Kill();
  popIns_.clear();
  float delay = 0.0f;
  for (const engine::Ref<UIAnimateable>& kept : _animateables) {
    UIAnimateable* animateable = kept.Get();
    if (animateable == nullptr) continue;
    engine::Transform& popped = animateable->GetTransform();
    // Set to zero at once rather than by the tween, so an element waiting out its delay is not
    // seen at full size.
    popped.SetLocalScale(engine::Vec3(0.0f));
    popIns_.push_back(
        engine::Tweens::Scale(popped, engine::Vec3(1.0f), time).SetEase(engine::Ease::OutBack).SetDelay(delay));
    // Delays run 0, 0.025, 0.05 and so on. Destroyed animateables are skipped before this line, so
    // they leave no gap in the rhythm.
    delay += kPopInStagger;
  }
}

void UIBehaviour::PlaceContent(const engine::Vec3& position) {
  if (engine::SceneObject* content = _content.Get()) content->GetTransform().SetLocalPosition(position);
}

// Returns a separate list, so a callback that leads to OnEnable rebuilding comps does not
// invalidate the caller's loop.
std::vector<UIBehaviour_Component*> UIBehaviour::LiveComponents() const {
  std::vector<UIBehaviour_Component*> live;
  live.reserve(comps.size());
  for (const engine::Ref<UIBehaviour_Component>& component : comps) {
    if (UIBehaviour_Component* found = component.Get()) live.push_back(found);
  }
  return live;
}

IRONCOURSE_TYPE(UIBehaviour, engine::Component);

}  // namespace Brenvik::Systems::UI
