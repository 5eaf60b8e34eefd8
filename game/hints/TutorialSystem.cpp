/*
 * Shows hints for the derived tutorials, which choose the strength and loop count of the punch,
 * while its timing and feel are fixed here.
 */
#include "game/hints/TutorialSystem.h"

#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"
#include "game/level/LevelParent.h"

namespace Brenvik {
namespace {

constexpr float kPunchDuration = 0.3f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

}  // namespace

void TutorialSystem::Describe(engine::TypeBuilder<TutorialSystem>& type) {
  type.Field("_tutorialStep", &TutorialSystem::_tutorialStep);
}

engine::SceneObject& TutorialSystem::ShowHint(const AnimatedTemplate& hint, const Punch& punch) {
  engine::SceneObject& shown = engine::Instantiate(*hint.value, LevelParent::Get());
  // The first child exists because loading reports an AnimatedTemplate without one as an error;
  // the link ends an endless punch together with its hint.
  engine::Tweens::PunchScale(shown.Child(0).GetTransform(), punch.scale, kPunchDuration, kPunchVibrato,
                             kPunchElasticity)
      .SetLoops(punch.loops, engine::LoopType::Incremental)
      .SetLink(shown);
  return shown;
}

IRONCOURSE_TYPE(TutorialSystem, engine::Component);

}  // namespace Brenvik
