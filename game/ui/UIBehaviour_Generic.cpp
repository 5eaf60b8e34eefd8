/*
 * Fills a pop-up with text and buttons and moves the UI system into the pop-up's state and back.
 * Open arrives through the pop-up event, writes the texts, rebuilds the buttons, remembers the
 * state to return to and changes to its own. Close, from the close event or a button's action,
 * restores the remembered state and removes the buttons. opened_ and _cachedState belong together:
 * Open sets them, and Close and OnClosed clear them.
 */
#include "game/ui/UIBehaviour_Generic.h"

#include <utility>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"
#include "game/ui/MissingPart.h"
#include "game/ui/PopupEvent.h"
#include "game/ui/UIState.h"
#include "game/ui/UISystem.h"

namespace Brenvik::Systems::UI {

UIBehaviour_Generic::GenericButton::GenericButton(std::string label, std::function<void()> onClick)
    : text(std::move(label)), action(std::move(onClick)) {}

void UIBehaviour_Generic::Describe(engine::TypeBuilder<UIBehaviour_Generic>& type) {
  type.RequiredField("_popupEvent", &UIBehaviour_Generic::_popupEvent)
      .RequiredField("_popupCloseEvent", &UIBehaviour_Generic::_popupCloseEvent)
      .Field("_system", &UIBehaviour_Generic::_system)
      .Field("_state", &UIBehaviour_Generic::_state)
      .Field("_title", &UIBehaviour_Generic::_title)
      .Field("_description", &UIBehaviour_Generic::_description)
      .RequiredField("_button", &UIBehaviour_Generic::_button)
      .Method("Close", &UIBehaviour_Generic::Close)
      .Method("TestShort", &UIBehaviour_Generic::TestShort)
      .Method("TestLong", &UIBehaviour_Generic::TestLong);
}

void UIBehaviour_Generic::OnEnable() {
  // The base class subscribes to the system's state changes, without which changing to _state
  // would not open this screen.
  UIBehaviour::OnEnable();
  if (_popupEvent != nullptr) _popupEvent->Subscribe(this, &UIBehaviour_Generic::Open);
  if (_popupCloseEvent != nullptr) _popupCloseEvent->Subscribe(this, &UIBehaviour_Generic::Close);
}

void UIBehaviour_Generic::OnDisable() {
  UIBehaviour::OnDisable();
  if (_popupEvent != nullptr) _popupEvent->Unsubscribe(this, &UIBehaviour_Generic::Open);
  if (_popupCloseEvent != nullptr) _popupCloseEvent->Unsubscribe(this, &UIBehaviour_Generic::Close);
}

void UIBehaviour_Generic::Open(std::string title, std::string description, std::vector<GenericButton> buttons) {
  if (engine::ui::Text* shown = _title.Get()) shown->SetText(std::move(title));
  if (engine::ui::Text* shown = _description.Get()) shown->SetText(std::move(description));
  DestroyButtons();
  for (const GenericButton& button : buttons) AddButton(button);
  // Checked after the texts and buttons are filled in, so a pop-up lacking either one still gets
  // its contents but changes no state.
  if (_system == nullptr || _state == nullptr) {
    ReportMissingPart(*this, "system and state to open in");
    return;
  }
  // Guards the remembered state. Opened over Home, it stores Home; a second Open while showing
  // skips this block, so Close still returns to Home and not to the pop-up's own state.
  if (!opened_) {
    // Already showing its state (opened some other way): it covers what the system remembers.
    UIState* current = _system->CurrentState();
    _cachedState = current == _state ? _system->MemorizedState() : current;
    opened_ = true;
  }
  _system->ChangeState(_state);
}

void UIBehaviour_Generic::Close() {
  // Both members are cleared before ChangeState, because that call can lead back into OnClosed or
  // another Close, which must find nothing left to restore.
  if (std::exchange(opened_, false) && _system != nullptr) {
    if (UIState* back = std::exchange(_cachedState, nullptr)) {
      _system->ChangeState(back);
    } else {
      Utility::Log::Warning("The pop-up " + Owner().HierarchyPath() + " was opened over no state and stays");
    }
  }
  // Runs even when nothing was opened, which also removes buttons left over from a pop-up that
  // another state closed.
  DestroyButtons();
}

void UIBehaviour_Generic::TestShort() {
  // The button's action holds a Ref instead of `this`, so a click after the pop-up has been
  // destroyed does nothing.
  const engine::Ref<UIBehaviour_Generic> self(this);
  Open("Title srt", "A short message.", {GenericButton("Close", [self] {
         if (self) self->Close();
       })});
}

void UIBehaviour_Generic::TestLong() {
  const engine::Ref<UIBehaviour_Generic> self(this);
  Open("Title 1 long",
       "A longer message that runs over several lines, to see the text wrap inside the pop-up and the panel keep "
       "its buttons below it.",
       {GenericButton("Close", [self] {
         if (self) self->Close();
       })});
}

// Leaves the buttons in place; the next Open or Close destroys them.
void UIBehaviour_Generic::OnClosed() {
  UIBehaviour::OnClosed();
  // Closed by another state: the next Open remembers afresh.
  opened_ = false;
  _cachedState = nullptr;
}

// Copies the template's whole object, then sets label and click on the copy, so the template
// itself stays unchanged for later buttons.
void UIBehaviour_Generic::AddButton(const GenericButton& button) {
  const engine::ui::Button* model = _button.Get();
  if (model == nullptr) {
    ReportMissingPart(*this, "template button");
    return;
  }
  const engine::SceneObject& original = model->Owner();
  engine::SceneObject& copy = engine::Instantiate(original, original.GetTransform().Parent());
  // The template may be kept inactive as a mere model, and its copy has to show regardless.
  copy.SetActive(true);
  if (auto* label = copy.GetComponentInChildren<engine::ui::Text>(true)) label->SetText(button.text);
  // A button with an empty action is still shown and counted, but gets no listener.
  if (auto* control = copy.GetComponent<engine::ui::Button>(); control != nullptr && button.action) {
    control->onClick.AddListener(engine::Callback<>::Function(button.action));
  }
  _buttons.emplace_back(&copy);
}

void UIBehaviour_Generic::DestroyButtons() {
  for (const engine::Ref<engine::SceneObject>& kept : _buttons) {
    // A copy already destroyed elsewhere, for instance along with its parent, is skipped.
    if (engine::SceneObject* copy = kept.Get()) {
      // Out of the layout and the pointer's way now; gone at the end of the frame.
      copy->SetActive(false);
      engine::Destroy(copy);
    }
  }
  _buttons.clear();
}

IRONCOURSE_TYPE(UIBehaviour_Generic, UIBehaviour);

}  // namespace Brenvik::Systems::UI
