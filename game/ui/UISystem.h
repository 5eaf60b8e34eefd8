#pragma once

#include "engine/core/Multicast.h"
#include "game/core/BrenvikSystem.h"

namespace Brenvik::Systems::UI {

class UIState;
class UISubState;

// The state machine of the game's screens: it holds the current UI state and announces every
// state it applies; each screen opens or closes itself by whether the state is one of its own.
// Three rules sit on top of that:
//   - a pop-up state remembers the state it covered, and the next request of a state that is
//     not a pop-up gives that state back instead (whatever was asked for);
//   - a lock admits only one state (requests still move the previous state and the memory);
//   - the state current before the last request can be reopened (OpenPrevState).
// Requesting the state that is already current announces it again and changes nothing else, so
// a second tap on a state button neither makes the state its own previous state nor makes a
// pop-up remember itself.
//
// Sub-states switch parts inside a screen on the same pattern, without memory or lock.
class UISystem final : public Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<UISystem>& type);

  engine::Multicast<UIState*> onStateChanged;
  engine::Multicast<UISubState*> onSubStateChanged;

  // Null after Reset until the next state is applied.
  UIState* CurrentState() const { return currentState_; }
  UIState* LockState() const { return lockState_; }
  UIState* MemorizedState() const { return memorizedState_; }
  UIState* PrevState() const { return prevState_; }
  UISubState* CurrentSubState() const { return currentSubState_; }

  void ChangeState(UIState* newState);
  // Nothing before the first request.
  void OpenPrevState();
  // Null lifts the lock.
  void LockStateFor(UIState* state);
  void ChangeSubstate(UISubState* newSubState);

  // Forgets the registrations of sub-behaviours that are gone in the sub-states listed by every
  // asset referencer of the loaded scenes (live ones stay), then reports completion.
  void Initialize() override;
  // The current state and the memory are cleared; the previous state and the lock stay.
  void Reset() override;

 private:
  UIState* currentState_ = nullptr;
  UIState* lockState_ = nullptr;
  UIState* memorizedState_ = nullptr;
  UIState* prevState_ = nullptr;
  UISubState* currentSubState_ = nullptr;
};

}  // namespace Brenvik::Systems::UI
