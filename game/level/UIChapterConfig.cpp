/*
 * Registers a shared asset type that holds one required sprite and has no behaviour of its own.
 */
#include "game/level/UIChapterConfig.h"

#include "engine/assets/AssetCodecs.h"

namespace Brenvik {

void UIChapterConfig::Describe(engine::TypeBuilder<UIChapterConfig>& type) {
  type.RequiredField("chapterImage", &UIChapterConfig::chapterImage);
}

IRONCOURSE_TYPE(UIChapterConfig, engine::SharedAsset);

}  // namespace Brenvik
