#pragma once

#include <string>
#include <vector>

#include "engine/assets/ListenerList.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace Brenvik::Systems::Core {
class PopupEvent;
}  // namespace Brenvik::Systems::Core

namespace Brenvik::Systems::UI {

// Raises the pop-up channel with a title, a text and buttons written in data, when something
// wired in data (a button's click) calls InvokeEvent: the generic message box for screens that
// need one. Each button runs its wired calls when clicked.
class PopupEventInvoker : public engine::Component {
 public:
  struct PopupButton {
    static void Describe(engine::TypeBuilder<PopupButton>& type);

    std::string text;
    engine::ListenerList<> onClick;
  };

  static void Describe(engine::TypeBuilder<PopupEventInvoker>& type);

  void InvokeEvent();

 private:
  Core::PopupEvent* _event = nullptr;
  std::string _title;
  std::string _description;
  std::vector<PopupButton> _buttons;
};

}  // namespace Brenvik::Systems::UI
