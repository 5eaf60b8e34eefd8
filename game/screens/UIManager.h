#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"
#include "game/core/Variables.h"
#include "game/services/analytics/AnalyticsSink.h"
#include "game/ui/UIState.h"

namespace Brenvik {

// Switches the screens on the level's life: the home page at start and after every restart or
// continue, the win or the fail screen when the level ends, which it also reports to the analytics
// with the level number.
class UIManager final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<UIManager>& type);

  void OnEnable() override;
  void OnDisable() override;

  void ShowHomepage();
  // For wiring in data.
  void ShowMainGameplay();
  void OnLevelEnd(bool won);

 private:
  Systems::Core::Events::SimpleEvent* _onContinue = nullptr;
  Systems::Core::Events::SimpleEvent* _onRestart = nullptr;
  Systems::Core::Events::BoolEvent* _onLevelEnd = nullptr;
  Systems::Core::Events::SimpleEvent* _onStart = nullptr;
  Systems::UI::UIState* _mainGameplay = nullptr;
  Systems::UI::UIState* _levelWin = nullptr;
  Systems::UI::UIState* _levelFailed = nullptr;
  Systems::UI::UIState* _homepage = nullptr;
  Systems::Core::ReactiveVariables::IntVariable* _levelVariable = nullptr;
  AnalyticsSink* _analytics = nullptr;
};

}  // namespace Brenvik
