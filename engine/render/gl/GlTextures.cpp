/*
 * Keeps one GL texture per texture id and binds it to unit 0 for the next draw. Bind uploads on
 * first use or when the version differs, and Collect drops the copies whose ids were released.
 */
#include "engine/render/gl/GlTextures.h"

#include "engine/render/GraphicsResources.h"
#include "engine/render/Texture.h"

namespace engine::gl {

GlTextures::GlTextures() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // The default minifying filter needs mipmaps, and without them this single-level texture would
  // be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

GlTextures::~GlTextures() {
  for (const auto& [id, uploaded] : textures_) glDeleteTextures(1, &uploaded.name);
  glDeleteTextures(1, &white_);
}

void GlTextures::Bind(const Texture* texture) {
  glActiveTexture(GL_TEXTURE0);
  if (texture == nullptr) {
    glBindTexture(GL_TEXTURE_2D, white_);
    return;
  }
  // An unknown id gets an empty slot here, whose name 0 sends it to Upload.
  Uploaded& slot = textures_[texture->InstanceId()];
  if (slot.name == 0 || slot.version != texture->Version()) {
    // Upload leaves the texture bound, so nothing is left to do.
    Upload(*texture, slot);
    return;
  }
  glBindTexture(GL_TEXTURE_2D, slot.name);
}

void GlTextures::Upload(const Texture& texture, Uploaded& slot) {
  // A newer version refills the same GL name.
  if (slot.name == 0) glGenTextures(1, &slot.name);
  slot.version = texture.Version();
  glBindTexture(GL_TEXTURE_2D, slot.name);
  const Image& image = texture.GetImage();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width(), image.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  const bool smooth = texture.Filter() == FilterMode::Bilinear;
  // Mipmaps are made from level 0, so this follows the upload.
  if (smooth) glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
  const GLint wrap = texture.Wrap() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

void GlTextures::Collect() {
  for (const std::int64_t id : GraphicsResources::TakeReleasedTextures()) {
    const auto found = textures_.find(id);
    // A texture that was never bound has no copy to free.
    if (found == textures_.end()) continue;
    glDeleteTextures(1, &found->second.name);
    textures_.erase(found);
  }
}

}  // namespace engine::gl
