#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Color.h"
#include "engine/core/Enum.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

namespace Brenvik {

// What stands on the horizon of a chapter picture.
enum class ChapterScenery { Dunes, Forest };
IRONCOURSE_ENUM(ChapterScenery, Dunes, Forest)

// A chapter picture painted from a few colours instead of drawn: a sky fading to the horizon, a
// sun, two rows of dunes or wooded hills, the ground with the road running into the distance and
// the tank on it. It paints `_sprite` (any sprite of the right size; its own picture is replaced)
// when the assets are enabled, after every sprite has made its own picture.
class ChapterPainting final : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<ChapterPainting>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void OnEnable() override;

  engine::Image Paint() const;

 private:
  engine::ui::Sprite* _sprite = nullptr;
  int _width = 256;
  int _height = 160;
  ChapterScenery _scenery = ChapterScenery::Dunes;
  engine::Color _skyTop{0.2f, 0.4f, 0.8f, 1.0f};
  engine::Color _skyHorizon{0.9f, 0.85f, 0.7f, 1.0f};
  engine::Color _sun{1.0f, 0.95f, 0.8f, 1.0f};
  engine::Color _farLand{0.6f, 0.5f, 0.4f, 1.0f};
  engine::Color _nearLand{0.5f, 0.4f, 0.3f, 1.0f};
  engine::Color _ground{0.7f, 0.6f, 0.4f, 1.0f};
  engine::Color _road{0.35f, 0.32f, 0.3f, 1.0f};
  int _seed = 1;
};

}  // namespace Brenvik
