/*
 * Restarts the bar's fill on each update: the bar drops to zero, the running tween is stopped and
 * a new one leads to the level ratio.
 */
#include "game/progress/UITankFill.h"

#include <algorithm>

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/tween/Tweens.h"

namespace Brenvik {
namespace {

float FillTowards(int level, int nextLevel) {
  // Avoids dividing by zero. Otherwise level 3 of 4 gives 0.75, and a level past the goal is held
  // at 1.
  if (nextLevel == 0) return 1.0f;
  return std::clamp(static_cast<float>(level) / static_cast<float>(nextLevel), 0.0f, 1.0f);
}

}  // namespace

void UITankFill::Describe(engine::TypeBuilder<UITankFill>& type) {
  type.Field("_animationDuration", &UITankFill::_animationDuration)
      .RequiredField("_currentLevel", &UITankFill::_currentLevel);
}

void UITankFill::UpdateUI(int nextLevel) {
  engine::ui::Image* image = ThisImage();
  if (image == nullptr) return;
  image->SetFillAmount(0.0f);
  const int level = _currentLevel != nullptr ? _currentLevel->Value() : 0;
  // Stopped before it is replaced, so that two tweens never drive one bar.
  fill_.Kill();
  // The lambdas outlive this call, so they test the reference on each use.
  engine::Ref<engine::ui::Image> bar(image);
  fill_ = engine::Tweens::To<float>([bar] { return bar ? bar->FillAmount() : 0.0f; },
                                    [bar](float amount) {
                                      if (bar) bar->SetFillAmount(amount);
                                    },
                                    FillTowards(level, nextLevel), _animationDuration)
              .SetLink(image->Owner());
}

void UITankFill::OnDestroy() { fill_.Kill(); }

IRONCOURSE_TYPE(UITankFill, Systems::Core::UIElements::ImageElement);

}  // namespace Brenvik
