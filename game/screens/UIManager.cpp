/*
 * Connects level events to screen states. While enabled, the asset listens for start, restart and
 * continue, which all lead to ShowHomepage, and for the level's end, which carries whether it was
 * won. OnLevelEnd picks the screen from that flag and then reports the result. ShowHomepage and
 * ShowMainGameplay are also registered by name.
 */
#include "game/screens/UIManager.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {
namespace {

// A state that is not set is passed over, so its event leaves the screens as they are.
void Activate(Systems::UI::UIState* state) {
  if (state != nullptr) state->Activate();
}

}  // namespace

void UIManager::Describe(engine::TypeBuilder<UIManager>& type) {
  type.RequiredField("_onContinue", &UIManager::_onContinue)
      .RequiredField("_onRestart", &UIManager::_onRestart)
      .RequiredField("_onLevelEnd", &UIManager::_onLevelEnd)
      .RequiredField("_onStart", &UIManager::_onStart)
      .RequiredField("_mainGameplay", &UIManager::_mainGameplay)
      .RequiredField("_levelWin", &UIManager::_levelWin)
      .RequiredField("_levelFailed", &UIManager::_levelFailed)
      .RequiredField("_homepage", &UIManager::_homepage)
      .RequiredField("_levelVariable", &UIManager::_levelVariable)
      .Field("_analytics", &UIManager::_analytics)
      .Method("ShowHomepage", &UIManager::ShowHomepage)
      .Method("ShowMainGameplay", &UIManager::ShowMainGameplay);
}

void UIManager::OnEnable() {
  if (_onContinue != nullptr) _onContinue->Subscribe(this, &UIManager::ShowHomepage);
  if (_onRestart != nullptr) _onRestart->Subscribe(this, &UIManager::ShowHomepage);
  if (_onStart != nullptr) _onStart->Subscribe(this, &UIManager::ShowHomepage);
  if (_onLevelEnd != nullptr) _onLevelEnd->Subscribe(this, &UIManager::OnLevelEnd);
}

// Mirrors OnEnable pair by pair; a subscription added there needs its removal here, or the event
// would keep a handler on a disabled asset.
void UIManager::OnDisable() {
  if (_onContinue != nullptr) _onContinue->Unsubscribe(this, &UIManager::ShowHomepage);
  if (_onRestart != nullptr) _onRestart->Unsubscribe(this, &UIManager::ShowHomepage);
  if (_onStart != nullptr) _onStart->Unsubscribe(this, &UIManager::ShowHomepage);
  if (_onLevelEnd != nullptr) _onLevelEnd->Unsubscribe(this, &UIManager::OnLevelEnd);
}

void UIManager::ShowHomepage() { Activate(_homepage); }

void UIManager::ShowMainGameplay() { Activate(_mainGameplay); }

void UIManager::OnLevelEnd(bool won) {
  // The screen changes before the analytics check, so a missing sink does not stop the win or fail
  // screen from showing.
  Activate(won ? _levelWin : _levelFailed);
  if (_analytics == nullptr) return;
  // Without a level variable the result is reported as level 0.
  const int level = _levelVariable != nullptr ? _levelVariable->Value() : 0;
  if (won) {
    _analytics->LevelCompleted(level);
  } else {
    _analytics->LevelFailed(level);
  }
}

IRONCOURSE_TYPE(UIManager, engine::SharedAsset);

}  // namespace Brenvik
