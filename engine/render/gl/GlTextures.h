#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture;
}

namespace engine::gl {

// The GPU copies of textures (by texture id), uploaded again when a texture's version moves on,
// freed when the texture goes.
class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // Binds the texture (white for nullptr) to texture unit 0.
  void Bind(const Texture* texture);
  // Frees the copies of textures that no longer exist.
  void Collect();

 private:
  struct Uploaded {
    GLuint name = 0;
    std::uint64_t version = 0;
  };

  void Upload(const Texture& texture, Uploaded& slot);

  GLuint white_ = 0;
  std::unordered_map<std::int64_t, Uploaded> textures_;
};

}  // namespace engine::gl
