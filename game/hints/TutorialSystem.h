#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/hints/AnimatedTemplate.h"
#include "game/hints/TutorialStep.h"

namespace Brenvik {

// What the tutorials share: their step, and how a hint comes on screen.
class TutorialSystem : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialSystem>& type);

 protected:
  // A punch of the hint's first child, tied to the hint.
  struct Punch {
    engine::Vec3 scale{0.0f};
    // Plays; engine::Tween::kEndless for no end.
    int loops = 1;
  };

  // Makes the hint under the level parent (so a new level removes it) and punches its first child.
  static engine::SceneObject& ShowHint(const AnimatedTemplate& hint, const Punch& punch);

  TutorialStep _tutorialStep;
};

}  // namespace Brenvik
