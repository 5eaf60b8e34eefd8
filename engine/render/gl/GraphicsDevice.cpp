/*
 * Turns a draw list into GL calls for one frame. BeginFrame sets the size and resets the counters,
 * then DrawScene streams the instance records and dynamic geometry before drawing from them in
 * passes, and DrawScreen puts 2D batches on top in pixel coordinates. Passes set the depth, blend
 * and culling state they rely on, since earlier ones leave theirs behind. Mesh draws find their
 * data by record number, so the order in UploadInstances and the numbers passed to DrawBatch must
 * agree.
 */
#include "engine/render/gl/GraphicsDevice.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/GraphicsResources.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlAttribute.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine::gl {
namespace {

const void* At(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

void UseBlend(BlendMode blend) {
  if (blend == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  // Alpha keeps the picture's own alpha at one, so screenshots stay opaque.
  if (blend == BlendMode::Additive) {
    // Zero times the source plus one times the target leaves the stored alpha as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    // With source alpha a over a stored alpha of 1, the result is a + (1 - a) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

void UseCulling(bool cull) {
  if (cull) {
    glEnable(GL_CULL_FACE);
  } else {
    glDisable(GL_CULL_FACE);
  }
}

// The mesh program with its variant's defines in both stages.
std::unique_ptr<GlProgram> MakeMeshProgram(std::string_view name, const std::string& defines) {
  return std::make_unique<GlProgram>(name, defines + kMeshVertex, defines + kFog + kMeshFragment);
}

// Mode 0 is kept for no fog, so the setting's own value moves up by one: value 0 becomes 1, which
// FogKeep reads as linear.
Vec4 FogUniform(const FogSettings& fog) {
  const float mode = !fog.enabled ? 0.0f : 1.0f + static_cast<float>(fog.mode);
  return {mode, fog.start, fog.end, fog.density};
}

Vec4 UvTransform(const Material& material) { return {material.MainTextureScale(), material.MainTextureOffset()}; }

// Fills one instance record; the field sizes in InstanceData set how much is copied, so they must
// match the glm types.
void CopyRecord(const MeshDraw& draw, const Mat4& worldToClip, InstanceData& record) {
  const Mat4 clip = worldToClip * draw.model;
  std::memcpy(record.clip, glm::value_ptr(clip), sizeof(record.clip));
  // glm stores columns, so the row has to be gathered. Its fourth value is the height translation,
  // which the shader picks up through the position's w of 1.
  const Vec4 heightRow = glm::row(draw.model, 1);
  std::memcpy(record.heightRow, glm::value_ptr(heightRow), sizeof(record.heightRow));
  // Keeps normals perpendicular to stretched surfaces: a scale of 2 along x multiplies a normal's
  // x by 0.5. The shader normalizes the result.
  const glm::mat3 normal = glm::inverseTranspose(glm::mat3(draw.model));
  std::memcpy(record.normal, glm::value_ptr(normal), sizeof(record.normal));
  std::memcpy(record.color, glm::value_ptr(draw.color), sizeof(record.color));
  std::memcpy(record.params, glm::value_ptr(draw.params), sizeof(record.params));
}

}  // namespace

// Needs a current GL context from the first member on, since programs and textures are created
// while members are initialised. The defines choose the mesh variant: the reveal one is lit as
// well.
GraphicsDevice::GraphicsDevice()
    : lit_(MakeMeshProgram("Lit", "#define LIT\n")),
      unlit_(MakeMeshProgram("Unlit", "")),
      reveal_(MakeMeshProgram("Reveal", "#define LIT\n#define REVEAL\n")),
      dynamic_(std::make_unique<GlProgram>("Dynamic", kDynamicVertex, std::string(kFog) + kDynamicFragment)),
      sky_(std::make_unique<GlProgram>("Sky", kFullScreenVertex, kSkyFragment)),
      overlay_(std::make_unique<GlProgram>("Overlay", kFullScreenVertex, kOverlayFragment)) {
  glGenBuffers(1, &instanceBuffer_);
  meshes_ = std::make_unique<GlMeshes>(instanceBuffer_);
  // Holds no attributes. The core profile needs some vertex array bound to draw, even when the
  // shader makes its corners from gl_VertexID.
  glGenVertexArrays(1, &emptyArray_);
  glGenVertexArrays(1, &dynamicArray_);
  glBindVertexArray(dynamicArray_);
  glGenBuffers(1, &dynamicVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  glGenBuffers(1, &dynamicIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, dynamicIndices_);
  constexpr auto stride = static_cast<GLsizei>(sizeof(DynamicVertex));
  EnableFloatAttribute(0, 3, stride, offsetof(DynamicVertex, position));
  EnableFloatAttribute(1, 2, stride, offsetof(DynamicVertex, uv));
  EnableFloatAttribute(2, 4, stride, offsetof(DynamicVertex, color));
  glBindVertexArray(0);
  // Front faces wind clockwise in the left-handed world, and stay so on screen.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  // Less-or-equal lets the sky, at depth exactly 1, pass against a depth buffer cleared to 1.
  glDepthFunc(GL_LEQUAL);
  // The programs that sample a texture read unit 0, the one GlTextures binds. The sky has no
  // sampler and is left out.
  for (const GlProgram* program : {lit_.get(), unlit_.get(), reveal_.get(), dynamic_.get(), overlay_.get()}) {
    program->Use();
    program->Set("uBaseMap", 0);
  }
  // Comes last, so a program that fails to build throws before the device is announced as active.
  GraphicsResources::SetDeviceActive(true);
}

// Textures and programs are freed by their members after this body, so the context must stay
// current until the whole object is gone.
GraphicsDevice::~GraphicsDevice() {
  GraphicsResources::SetDeviceActive(false);
  meshes_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
  glDeleteBuffers(1, &dynamicVertices_);
  glDeleteBuffers(1, &dynamicIndices_);
  glDeleteVertexArrays(1, &dynamicArray_);
  glDeleteVertexArrays(1, &emptyArray_);
}

void GraphicsDevice::BeginFrame(const Vec2Int& size) {
  // At least one pixel each way, so a size of 0 by 0 still gives a valid viewport and no division
  // by zero in DrawScreen's projection.
  size_ = glm::max(size, Vec2Int(1));
  stats_ = {};
  textures_.Collect();
  glViewport(0, 0, size_.x, size_.y);
}

void GraphicsDevice::Clear(const Color& color, bool clearColor) {
  // glClear obeys the depth mask, which the transparent and screen passes leave off; without this
  // the old depths would remain.
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, 1.0f);
  glClear(GL_DEPTH_BUFFER_BIT | (clearColor ? GL_COLOR_BUFFER_BIT : 0));
}

void GraphicsDevice::DrawSky(const Material& sky, const CameraView& view) {
  // The sky lies on the far plane: the depth test keeps it behind everything drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  UseBlend(BlendMode::Opaque);
  UseCulling(false);
  sky_->Use();
  // The shader takes far-plane points back to world space and subtracts the camera position to get
  // the view direction.
  sky_->Set("uClipToWorld", glm::inverse(view.worldToClip));
  sky_->Set("uCameraPosition", view.position);
  sky_->Set("uTopColor", sky.GetColor(ShaderProperties::kTopColor).ToVec4());
  sky_->Set("uHorizonColor", sky.GetColor(ShaderProperties::kHorizonColor).ToVec4());
  sky_->Set("uBottomColor", sky.GetColor(ShaderProperties::kBottomColor).ToVec4());
  const float exponent =
      sky.HasProperty(ShaderProperties::kExponent) ? sky.GetFloat(ShaderProperties::kExponent) : 1.0f;
  // At the horizon the shader computes pow(0, exponent), which GLSL leaves undefined for an
  // exponent of 0 or less.
  sky_->Set("uExponent", std::max(exponent, 0.01f));
  glBindVertexArray(emptyArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

const GlProgram& GraphicsDevice::MeshProgram(const Material& material) const {
  switch (material.ShaderKind()) {
    case ShaderType::Lit:
      return *lit_;
    case ShaderType::Reveal:
      return *reveal_;
    default:
      return *unlit_;
  }
}

// Makes the program current and, once per DrawScene for each program, sets the camera and lighting
// values. Uniforms stay with their program, so later draws with it need only their own. Names a
// variant lacks are ignored.
void GraphicsDevice::Prepare(const GlProgram& program, const CameraView& view, const SceneLighting& lighting) {
  program.Use();
  if (std::find(prepared_.begin(), prepared_.end(), &program) != prepared_.end()) return;
  prepared_.push_back(&program);
  program.Set("uWorldToClip", view.worldToClip);
  program.Set("uCameraPosition", view.position);
  program.Set("uCameraForward", view.forward);
  program.Set("uFog", FogUniform(lighting.fog));
  program.Set("uFogColor", Vec3(lighting.fog.color.ToVec4()));
  program.Set("uLightDirection", lighting.lightDirection);
  program.Set("uLightColor", lighting.lightColor);
  program.Set("uAmbient", lighting.ambient);
}

// Opaque records come first, in list order, then the transparent meshes. DrawOpaque uses its list
// index as the record number and DrawTransparent adds the opaque count.
void GraphicsDevice::UploadInstances(const DrawList& list, const CameraView& view) {
  records_.resize(list.Opaque().size() + list.TransparentMeshes().size());
  std::size_t next = 0;
  for (const MeshDraw& draw : list.Opaque()) CopyRecord(draw, view.worldToClip, records_[next++]);
  for (const MeshDraw& draw : list.TransparentMeshes()) CopyRecord(draw, view.worldToClip, records_[next++]);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(records_.size() * sizeof(InstanceData)), records_.data(),
               GL_STREAM_DRAW);
}

void GraphicsDevice::UploadDynamic(std::span<const DynamicVertex> vertices, std::span<const std::uint32_t> indices) {
  // The index buffer binding belongs to the vertex array, so binding the array also selects the
  // buffer that the index upload fills.
  glBindVertexArray(dynamicArray_);
  glBindBuffer(GL_ARRAY_BUFFER, dynamicVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
}

void GraphicsDevice::DrawBatch(const MeshDraw& draw, std::size_t count, std::size_t firstRecord, const CameraView& view,
                               const SceneLighting& lighting) {
  const GlProgram& program = MeshProgram(*draw.material);
  // Makes the program current, so it must come before the Set calls below.
  Prepare(program, view, lighting);
  program.Set("uUvTransform", UvTransform(*draw.material));
  program.Set("uTwoSided", draw.material->DoubleSided() ? 1.0f : 0.0f);
  UseCulling(!draw.material->DoubleSided());
  textures_.Bind(draw.baseMap);
  // A first upload ends with no vertex array bound, so Get has to precede the bind.
  const GlMeshes::Uploaded& mesh = meshes_->Get(*draw.mesh);
  glBindVertexArray(mesh.vertexArray);
  // Writes the pointers into the bound vertex array, replacing those of the mesh's previous batch.
  meshes_->BindInstances(firstRecord);
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(count);
  // Ten instances of a mesh with 36 indices count as 10 * 36 / 3 = 120 triangles.
  stats_.triangles += static_cast<int>(count) * mesh.indexCount / 3;
}

void GraphicsDevice::DrawOpaque(const DrawList& list, const CameraView& view, const SceneLighting& lighting) {
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  UseBlend(BlendMode::Opaque);
  const std::vector<MeshDraw>& draws = list.Opaque();
  for (std::size_t first = 0; first < draws.size();) {
    // Only neighbours join a batch, each compared with its first draw. For A, A, B this draws two
    // instances from record 0, then one from record 2.
    std::size_t end = first + 1;
    while (end < draws.size() && DrawList::SameBatch(draws[first], draws[end])) ++end;
    DrawBatch(draws[first], end - first, first, view, lighting);
    first = end;
  }
}

void GraphicsDevice::DrawTransparent(const DrawList& list, const CameraView& view, const SceneLighting& lighting) {
  glEnable(GL_DEPTH_TEST);
  // Transparent surfaces are tested against the opaque depths but write none, so they do not hide
  // one another.
  glDepthMask(GL_FALSE);
  const std::size_t meshRecords = list.Opaque().size();
  for (const DrawList::Transparent& item : list.TransparentOrder()) {
    if (!item.dynamic) {
      const MeshDraw& draw = list.TransparentMeshes()[item.index];
      UseBlend(draw.material->Blend());
      // With 5 opaque draws, transparent mesh 2 has record 7. Each is drawn alone, which keeps the
      // sorted order when dynamic draws fall between meshes.
      DrawBatch(draw, 1, meshRecords + item.index, view, lighting);
      continue;
    }
    const DynamicDraw& draw = list.Dynamics()[item.index];
    if (draw.indexCount == 0) continue;
    Prepare(*dynamic_, view, lighting);
    dynamic_->Set("uUvTransform", draw.uvTransform);
    dynamic_->Set("uTint", draw.tint);
    dynamic_->Set("uAdditive", draw.blend == BlendMode::Additive ? 1.0f : 0.0f);
    UseBlend(draw.blend);
    UseCulling(false);
    textures_.Bind(draw.texture);
    // A mesh drawn just before may have left its own vertex array bound.
    glBindVertexArray(dynamicArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                   At(draw.firstIndex * sizeof(std::uint32_t)));
    ++stats_.drawCalls;
    // A quad is two triangles, six indices, so 18 indices count as 3 quads.
    stats_.dynamicQuads += static_cast<int>(draw.indexCount / 6);
  }
}

// Each overlay covers the whole screen and blends over the last, so list order matters. With the
// depth test off, GL writes no depth either.
void GraphicsDevice::DrawOverlays(const DrawList& list) {
  if (list.Overlays().empty()) return;
  glDisable(GL_DEPTH_TEST);
  UseBlend(BlendMode::Alpha);
  UseCulling(false);
  overlay_->Use();
  glBindVertexArray(emptyArray_);
  for (const OverlayDraw& overlay : list.Overlays()) {
    overlay_->Set("uColor", overlay.color);
    textures_.Bind(overlay.texture);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
}

void GraphicsDevice::DrawScene(const DrawList& list, const CameraView& view, const SceneLighting& lighting,
                               const Material* sky) {
  // The view or lighting may differ from the last call, and DrawScreen overwrites some of the
  // dynamic program's values, so programs must be set up afresh.
  prepared_.clear();
  UploadInstances(list, view);
  UploadDynamic(list.Vertices(), list.Indices());
  DrawOpaque(list, view, lighting);
  if (sky != nullptr) DrawSky(*sky, view);
  DrawTransparent(list, view, lighting);
  DrawOverlays(list);
  glBindVertexArray(0);
}

// Draws 2D triangles with the dynamic program, after converting them to its vertex format at z 0.
// This replaces the scene's dynamic geometry in the shared buffers, so it cannot run between
// DrawScene's upload and its draws.
void GraphicsDevice::DrawScreen(std::span<const ScreenVertex> vertices, std::span<const ScreenBatch> batches) {
  if (batches.empty()) return;
  std::vector<DynamicVertex> converted;
  converted.reserve(vertices.size());
  for (const ScreenVertex& vertex : vertices)
    converted.push_back({Vec3(vertex.position, 0.0f), vertex.uv, vertex.color});
  UploadDynamic(converted, {});
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  UseBlend(BlendMode::Alpha);
  UseCulling(false);
  dynamic_->Use();
  // Pixels count from the bottom left: in an 800 by 600 picture, (800, 600) maps to clip (1, 1).
  dynamic_->Set("uWorldToClip", glm::ortho(0.0f, static_cast<float>(size_.x), 0.0f, static_cast<float>(size_.y)));
  dynamic_->Set("uCameraPosition", Vec3(0.0f));
  dynamic_->Set("uCameraForward", Vec3(0.0f));
  // Fog mode 0 makes FogKeep return 1, so the depth and the fog colour have no effect here.
  dynamic_->Set("uFog", Vec4(0.0f));
  dynamic_->Set("uUvTransform", Vec4(1.0f, 1.0f, 0.0f, 0.0f));
  dynamic_->Set("uTint", Vec4(1.0f));
  dynamic_->Set("uAdditive", 0.0f);
  for (const ScreenBatch& batch : batches) {
    textures_.Bind(batch.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.firstVertex), static_cast<GLsizei>(batch.vertexCount));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
}

// Reads from the frame's size, so it belongs before the next BeginFrame. Rows arrive bottom first,
// as GL delivers them.
Image GraphicsDevice::ReadPixels() const {
  Image image(size_.x, size_.y);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Data());
  std::uint8_t* bytes = image.Data();
  // Alpha is every fourth byte, starting at 3: a 2 by 1 picture sets bytes 3 and 7.
  for (std::size_t i = 3; i < static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 4; i += 4) {
    bytes[i] = 255;
  }
  return image;
}

void GraphicsDevice::Finish() const { glFinish(); }

std::string GraphicsDevice::Description() const {
  const auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string must not be built from null.
    return std::string(value != nullptr ? value : "?");
  };
  return "OpenGL " + text(GL_VERSION) + " on " + text(GL_RENDERER);
}

}  // namespace engine::gl
