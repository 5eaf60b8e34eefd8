/*
 * Registers the tank's fields for loading and extends the base unlock, which runs first, with a
 * log line.
 */
#include "game/progress/TankGift.h"

#include "engine/core/Codec.h"
#include "engine/core/LogSink.h"

namespace Brenvik {

void TankGift::Describe(engine::TypeBuilder<TankGift>& type) {
  type.Field("_tank", &TankGift::_tank)
      .Field("_tankName", &TankGift::_tankName)
      .Field("_tankColor", &TankGift::_tankColor);
}

void TankGift::UnlockGift() {
  Gift::UnlockGift();
  engine::LogSink::Info("Tank unlocked");
}

IRONCOURSE_TYPE(TankGift, Gift);

}  // namespace Brenvik
