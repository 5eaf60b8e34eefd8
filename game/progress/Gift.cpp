/*
 * A gift asset with its level and unlocked flag; unlocking an already unlocked gift changes
 * nothing.
 */
#include "game/progress/Gift.h"

#include "engine/core/Codec.h"

namespace Brenvik {

void Gift::Describe(engine::TypeBuilder<Gift>& type) {
  type.Field("level", &Gift::level).Field("unlocked", &Gift::unlocked);
}

void Gift::UnlockGift() { unlocked = true; }

IRONCOURSE_TYPE(Gift, engine::SharedAsset);

}  // namespace Brenvik
