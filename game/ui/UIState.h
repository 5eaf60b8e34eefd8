#pragma once

#include <string>

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::UI {

class UISystem;

// One screen setting of the game (home page, gameplay, win, a pop-up ...): the screens that list
// it open when it is applied, the others close. A pop-up state leaves the screens below it as
// they are and remembers the state it covered.
class UIState final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<UIState>& type);

  // The one way screens change: hands this state to its system.
  void Activate();
  UISystem* System() const { return _system; }
  // "Home (Brenvik.Systems.UI.UIState)", as the log shows it.
  std::string Text() const;

  bool isPopUp = false;

 private:
  UISystem* _system = nullptr;
};

}  // namespace Brenvik::Systems::UI
