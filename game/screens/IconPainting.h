#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

namespace Brenvik {

// The icons of the game's screens that the engine's shapes do not have.
enum class ScreenIcon {
  LoadedBullet,
  SpentBullet,
  Coin,
  Gear,
  Speaker,
  Drop,
  Skull,
  Check,
  Tank,
  Heart,
  Play,
  Close,
  Retry
};
IRONCOURSE_ENUM(ScreenIcon, LoadedBullet, SpentBullet, Coin, Gear, Speaker, Drop, Skull, Check, Tank, Heart, Play,
                Close, Retry)

// Paints one icon, white on transparent white, into `_sprite` (a square of `_size` pixels, 4 × 4
// samples each) when the assets are enabled; the image that shows it gives the colour.
class IconPainting final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<IconPainting>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void OnEnable() override;

  engine::Image Paint() const;

 private:
  engine::ui::Sprite* _sprite = nullptr;
  ScreenIcon _icon = ScreenIcon::Coin;
  int _size = 128;
};

}  // namespace Brenvik
