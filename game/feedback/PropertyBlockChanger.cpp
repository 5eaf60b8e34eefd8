#include "game/feedback/PropertyBlockChanger.h"

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/schedule/Waits.h"

namespace Brenvik {
namespace {

constexpr float kFlashSeconds = 0.05f;

engine::MaterialPropertyBlock MakeFlashBlock() {
  engine::MaterialPropertyBlock block;
  block.SetTexture(engine::ShaderProperties::kBaseMap, new engine::Texture(5, 5, engine::Color::White()));
  // The texture alone would not show on an untextured material (a colour times white is the
  // colour), so the flash draws the base colour white too.
  block.SetColor(engine::ShaderProperties::kBaseColor, engine::Color::White());
  return block;
}

// Made on the first hit and kept, with its texture, for the whole process: never freed, as
// worlds and scenes come and go around it.
const engine::MaterialPropertyBlock& FlashBlock() {
  static const auto* const block = new engine::MaterialPropertyBlock(MakeFlashBlock());
  return *block;
}

const engine::MaterialPropertyBlock& EmptyBlock() {
  static const engine::MaterialPropertyBlock block;
  return block;
}

engine::Routine Flash(engine::Ref<engine::MeshRenderer> renderer) {
  if (!renderer) co_return;
  renderer->SetPropertyBlock(FlashBlock());
  co_await engine::WaitForSeconds(kFlashSeconds);
  if (renderer) renderer->SetPropertyBlock(EmptyBlock());
}

}  // namespace

engine::Routine PropertyBlockChanger::DoHitAnimation(engine::MeshRenderer& renderer) { return Flash(&renderer); }

}  // namespace Brenvik
