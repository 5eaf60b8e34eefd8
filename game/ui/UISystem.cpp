/*
 * Takes requests for screens and sub-screens, works out which state applies and broadcasts it on a
 * multicast. The rules for pop-ups, the previous state and the lock meet in ChangeState, which
 * OpenPrevState also goes through; sub-states are stored and announced just as asked.
 */
#include "game/ui/UISystem.h"

#include <utility>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/AssetReferencer.h"
#include "game/core/Log.h"
#include "game/ui/UIState.h"
#include "game/ui/UISubState.h"

namespace Brenvik::Systems::UI {

void UISystem::Describe(engine::TypeBuilder<UISystem>& type) {
  type.Method("ChangeState", &UISystem::ChangeState)
      .Method("OpenPrevState", &UISystem::OpenPrevState)
      .Method("LockStateFor", &UISystem::LockStateFor)
      .Method("ChangeSubstate", &UISystem::ChangeSubstate);
}

void UISystem::ChangeState(UIState* newState) {
  if (newState == nullptr) {
    Utility::Log::Error("UISystem " + Name() + " was asked for no state");
    return;
  }
  // At most two passes: with pop-up P open over screen M, asking for screen A makes P the previous
  // state, swaps A for M and empties the memory, so the second pass must end.
  for (;;) {
    Utility::Log::Message("Activating state: " + newState->Text());
    if (newState == currentState_) break;
    if (newState->isPopUp) memorizedState_ = currentState_;
    prevState_ = currentState_;
    if (newState->isPopUp || memorizedState_ == nullptr) break;
    // While a pop-up is open, any other screen request returns to what the pop-up covered.
    newState = std::exchange(memorizedState_, nullptr);
  }
  // Tests the state the loop settled on, which may differ from the one asked for.
  if (lockState_ != nullptr && lockState_ != newState) return;
  // Stored before the announcement so that listeners reading CurrentState() already see the new
  // state.
  currentState_ = newState;
  onStateChanged.Invoke(newState);
}

void UISystem::OpenPrevState() {
  if (prevState_ != nullptr) ChangeState(prevState_);
}

void UISystem::LockStateFor(UIState* state) { lockState_ = state; }

void UISystem::ChangeSubstate(UISubState* newSubState) {
  currentSubState_ = newSubState;
  onSubStateChanged.Invoke(newSubState);
}

void UISystem::Initialize() {
  BrenvikSystem::Initialize();
  for (const AssetReferencer* referencer : engine::FindObjectsOfType<AssetReferencer>(true)) {
    for (engine::SharedAsset* asset : referencer->sharedAssets) {
      if (auto* subState = dynamic_cast<UISubState*>(asset)) subState->DropGone();
    }
  }
  ReportInitialized();
}

void UISystem::Reset() {
  BrenvikSystem::Reset();
  currentState_ = nullptr;
  memorizedState_ = nullptr;
}

IRONCOURSE_TYPE(UISystem, Core::BrenvikSystem);

}  // namespace Brenvik::Systems::UI
