#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/screens/FiveTapButton.h"

namespace Brenvik {

// Five taps move the whole UI canvas out of view (to a height of 10000); five more bring it back.
class UICanvasButton final : public FiveTapButton {
 public:
  static constexpr float kHiddenHeight = 10000.0f;

  static void Describe(engine::TypeBuilder<UICanvasButton>& type);

  void Awake() override;

 protected:
  void OnFiveTaps() override;

 private:
  engine::Ref<engine::SceneObject> _canvas;
  engine::Vec3 _cachedPos{0.0f};
};

}  // namespace Brenvik
