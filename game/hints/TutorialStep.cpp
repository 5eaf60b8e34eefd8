/*
 * Makes both channels required in data, because a tutorial such as ShootTutorial uses them without
 * a null check.
 */
#include "game/hints/TutorialStep.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void TutorialStep::Describe(engine::TypeBuilder<TutorialStep>& type) {
  type.RequiredField("onStart", &TutorialStep::onStart).RequiredField("onEnd", &TutorialStep::onEnd);
}

}  // namespace Brenvik
