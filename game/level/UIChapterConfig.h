#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Sprite.h"

namespace Brenvik {

// The chapter a level belongs to, as the level map shows it: its picture.
class UIChapterConfig final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<UIChapterConfig>& type);

  engine::ui::Sprite* chapterImage = nullptr;
};

}  // namespace Brenvik
