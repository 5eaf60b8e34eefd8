#pragma once

#include "engine/assets/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// A control that runs its click listeners (the calls wired in data, then those added in code)
// when it is clicked while it can be used.
//
// Data: {"type": "Button", "interactable": true, "targetGraphic": "Play:Image",
//        "pressedColor": "#C8C8C8", "onClick": [{"object": "Canvas/Home:HomeScreen", "method": "Play"}]}
class Button : public Selectable, public IPointerClickHandler {
 public:
  ListenerList<> onClick;

  void OnPointerClick(const PointerEventData& eventData) override;

  static void Describe(TypeBuilder<Button>& type);
};

}  // namespace engine::ui
