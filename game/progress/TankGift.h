#pragma once

#include <string>

#include "engine/core/Color.h"
#include "game/progress/Gift.h"

namespace Brenvik {

// A gift that unlocks a tank: `_tank` is its place in the spawner's tank list (SelectedPlayer's
// value for it); the win screen shows `_tankName` and `_tankColor` for the next one.
class TankGift final : public Gift {
 public:
  static void Describe(engine::TypeBuilder<TankGift>& type);

  void UnlockGift() override;

  int Tank() const { return _tank; }
  const std::string& TankName() const { return _tankName; }
  const engine::Color& TankColor() const { return _tankColor; }

 private:
  int _tank = 0;
  std::string _tankName;
  engine::Color _tankColor = engine::Color::White();
};

}  // namespace Brenvik
