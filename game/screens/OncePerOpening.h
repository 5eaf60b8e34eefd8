#pragma once

#include "engine/core/Ref.h"
#include "game/ui/UIBehaviour.h"

namespace Brenvik {

// Lets a control of a screen act once per opening of that screen (the nearest screen above it):
// a second press while the screen slides away must not start the level twice or skip one. The
// holder forwards its own handler of the screen's opening to Rearm, so the subscription is the
// holder's and ends with it.
class OncePerOpening {
 public:
  template <class Holder>
  void Join(Holder& holder) {
    screen_ = holder.template GetComponentInParent<Systems::UI::UIBehaviour>();
    if (Systems::UI::UIBehaviour* screen = screen_.Get()) screen->onOpen.Add(&holder, &Holder::OnScreenOpened);
  }
  template <class Holder>
  void Leave(Holder& holder) {
    if (Systems::UI::UIBehaviour* screen = screen_.Get()) screen->onOpen.Remove(&holder, &Holder::OnScreenOpened);
    screen_.Reset();
  }

  void Rearm() { used_ = false; }
  // True the first time after each opening (and before the first one).
  bool TryUse() {
    if (used_) return false;
    used_ = true;
    return true;
  }

 private:
  engine::Ref<Systems::UI::UIBehaviour> screen_;
  bool used_ = false;
};

}  // namespace Brenvik
