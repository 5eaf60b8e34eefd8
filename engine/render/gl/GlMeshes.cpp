/*
 * Uploads a mesh the first time it is drawn and keeps the result under the mesh's id for later
 * draws. Each vertex array reads attributes 0 to 2 from the mesh's own interleaved buffer and 3 to
 * 12 from the shared instance buffer. A draw calls Get, binds the returned vertex array, then
 * calls BindInstances to choose its first record.
 */
#include "engine/render/gl/GlMeshes.h"

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/gl/GlAttribute.h"

namespace engine::gl {
namespace {

struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
};

// Ten locations, 3 to 12: four clip columns, the height row, three normal columns, colour and
// parameters. They must match the layout in kMeshVertex.
constexpr GLuint kFirstInstanceAttribute = 3;
constexpr GLuint kInstanceAttributes = 10;

}  // namespace

GlMeshes::~GlMeshes() {
  for (const auto& [id, uploaded] : meshes_) {
    glDeleteVertexArrays(1, &uploaded.vertexArray);
    glDeleteBuffers(1, &uploaded.vertices);
    glDeleteBuffers(1, &uploaded.indices);
  }
}

// The positions set the vertex count, so normals and uvs must be at least as long. The reference
// stays valid as other meshes are added, because unordered_map does not move its elements.
const GlMeshes::Uploaded& GlMeshes::Get(const Mesh& mesh) {
  if (const auto found = meshes_.find(mesh.Id()); found != meshes_.end()) return found->second;
  std::vector<MeshVertex> vertices(mesh.Positions().size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = mesh.Positions()[i];
    const Vec3& n = mesh.Normals()[i];
    const Vec2& uv = mesh.Uvs()[i];
    vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
  }
  Uploaded uploaded;
  uploaded.indexCount = static_cast<GLsizei>(mesh.Indices().size());
  glGenVertexArrays(1, &uploaded.vertexArray);
  glBindVertexArray(uploaded.vertexArray);
  glGenBuffers(1, &uploaded.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, uploaded.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &uploaded.indices);
  // The vertex array records this binding, so it must be bound already.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uploaded.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  EnableFloatAttribute(0, 3, stride, offsetof(MeshVertex, position));
  EnableFloatAttribute(1, 3, stride, offsetof(MeshVertex, normal));
  EnableFloatAttribute(2, 2, stride, offsetof(MeshVertex, uv));
  for (GLuint i = 0; i < kInstanceAttributes; ++i) {
    glEnableVertexAttribArray(kFirstInstanceAttribute + i);
    // Divisor 1 advances these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(kFirstInstanceAttribute + i, 1);
  }
  BindInstances(0);
  glBindVertexArray(0);
  return meshes_.emplace(mesh.Id(), uploaded).first->second;
}

void GlMeshes::BindInstances(std::size_t first) const {
  // GL 3.3 has no base instance, so a batch moves the attribute pointers to its records.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  // A record is 37 floats, 148 bytes, so record 2 starts at byte 296.
  const std::size_t base = first * sizeof(InstanceData);
  for (GLuint column = 0; column < 4; ++column) {
    FloatAttribute(kFirstInstanceAttribute + column, 4, stride,
                   base + offsetof(InstanceData, clip) + column * 4 * sizeof(float));
  }
  FloatAttribute(kFirstInstanceAttribute + 4, 4, stride, base + offsetof(InstanceData, heightRow));
  for (GLuint column = 0; column < 3; ++column) {
    FloatAttribute(kFirstInstanceAttribute + 5 + column, 3, stride,
                   base + offsetof(InstanceData, normal) + column * 3 * sizeof(float));
  }
  FloatAttribute(kFirstInstanceAttribute + 8, 4, stride, base + offsetof(InstanceData, color));
  FloatAttribute(kFirstInstanceAttribute + 9, 4, stride, base + offsetof(InstanceData, params));
}

}  // namespace engine::gl
