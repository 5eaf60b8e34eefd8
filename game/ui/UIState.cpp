/*
 * Lets a state asset apply itself: Activate passes the asset to its own system's ChangeState, and
 * a state without a system logs an error and changes nothing.
 */
#include "game/ui/UIState.h"

#include "engine/assets/AssetCodecs.h"
#include "game/core/Log.h"
#include "game/ui/UISystem.h"

namespace Brenvik::Systems::UI {

void UIState::Describe(engine::TypeBuilder<UIState>& type) {
  type.RequiredField("_system", &UIState::_system).Field("isPopUp", &UIState::isPopUp).Method("Activate", &UIState::Activate);
}

void UIState::Activate() {
  if (_system == nullptr) {
    Utility::Log::Error("The UI state " + Name() + " has no system to activate it in");
    return;
  }
  _system->ChangeState(this);
}

std::string UIState::Text() const { return Name() + " (Brenvik.Systems.UI.UIState)"; }

IRONCOURSE_TYPE(UIState, engine::SharedAsset);

}  // namespace Brenvik::Systems::UI
