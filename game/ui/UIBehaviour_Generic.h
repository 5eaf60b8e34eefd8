#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SimpleEvent.h"
#include "game/ui/UIBehaviour.h"

namespace Brenvik::Systems::Core {
class PopupEvent;
}  // namespace Brenvik::Systems::Core

namespace Brenvik::Systems::UI {

// The generic pop-up: a screen with a title, a text and any number of buttons, opened by the
// pop-up channel and closed by the close channel (or a button's action calling Close). Opening
// remembers the UI state that was current and applies the pop-up's own state; closing gives the
// remembered state back and destroys the buttons it made.
//
// Opened again while open, it keeps the state it first remembered and replaces its buttons. A
// Close with nothing opened leaves the state alone and destroys only buttons it made.
class UIBehaviour_Generic : public UIBehaviour {
 public:
  // One button of the pop-up: its label and what a click does (a click does not close the pop-up).
  struct GenericButton {
    GenericButton(std::string label, std::function<void()> onClick);

    std::string text;
    std::function<void()> action;
  };

  static void Describe(engine::TypeBuilder<UIBehaviour_Generic>& type);

  void OnEnable() override;
  void OnDisable() override;

  void Open(std::string title, std::string description, std::vector<GenericButton> buttons);
  void Close();
  // Debug: sample pop-ups with one "Close" button.
  void TestShort();
  void TestLong();

  std::size_t ButtonCount() const { return _buttons.size(); }

 protected:
  void OnClosed() override;

 private:
  void AddButton(const GenericButton& button);
  void DestroyButtons();

  Core::PopupEvent* _popupEvent = nullptr;
  Core::Events::SimpleEvent* _popupCloseEvent = nullptr;
  UISystem* _system = nullptr;
  UIState* _state = nullptr;
  engine::Ref<engine::ui::Text> _title;
  engine::Ref<engine::ui::Text> _description;
  // The template button; copies go beside it, under its parent.
  engine::Ref<engine::ui::Button> _button;

  UIState* _cachedState = nullptr;
  // Open has remembered a state that no Close (or closing of the screen) has given back yet.
  bool opened_ = false;
  std::vector<engine::Ref<engine::SceneObject>> _buttons;
};

}  // namespace Brenvik::Systems::UI
