#include "engine/render/GraphicsResources.h"

namespace engine {
namespace {

struct Releases {
  bool deviceActive = false;
  std::vector<std::int64_t> textures;
};

Releases& State() {
  // Never destroyed: textures that outlive everything else may still report at exit.
  static auto* releases = new Releases();
  return *releases;
}

}  // namespace

void GraphicsResources::SetDeviceActive(bool active) {
  State().deviceActive = active;
  State().textures.clear();
}

void GraphicsResources::ReleaseTexture(std::int64_t id) {
  if (State().deviceActive) State().textures.push_back(id);
}

std::vector<std::int64_t> GraphicsResources::TakeReleasedTextures() {
  std::vector<std::int64_t> taken;
  taken.swap(State().textures);
  return taken;
}

}  // namespace engine
