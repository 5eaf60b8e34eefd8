#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>

namespace engine {
class Mesh;
}

namespace engine::gl {

// The GPU copies of meshes (by mesh id), each with a vertex array that also reads the per-
// instance data (model matrix, colour, parameters) from the shared instance buffer.
class GlMeshes {
 public:
  struct Uploaded {
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
  };

  // The instance buffer holds InstanceData records; draws point the instance attributes at
  // their first record with BindInstances.
  explicit GlMeshes(GLuint instanceBuffer) : instanceBuffer_(instanceBuffer) {}
  ~GlMeshes();
  GlMeshes(const GlMeshes&) = delete;
  GlMeshes& operator=(const GlMeshes&) = delete;

  const Uploaded& Get(const Mesh& mesh);
  // Points the bound vertex array's instance attributes at record `first` of the buffer.
  void BindInstances(std::size_t first) const;

 private:
  GLuint instanceBuffer_;
  std::unordered_map<std::uint64_t, Uploaded> meshes_;
};

// What every instance of a batched draw carries; the CPU works out per instance what the vertex
// shader would otherwise work out per vertex.
struct InstanceData {
  // Model to clip space for the camera being drawn.
  float clip[16];
  // The model matrix's second row: a vertex's world height is its dot product with it.
  float heightRow[4];
  // The inverse transpose of the model matrix's rotation and scale, for normals; three columns.
  float normal[9];
  float color[4];
  float params[4];
};

}  // namespace engine::gl
