// A world-space canvas drawn into a camera's 3D view: its graphics' triangles placed in the world
// (turned to face the camera for a billboard) and added as transparent dynamic geometry at the
// canvas's depth, one draw per run of graphics with the same texture.

#include <array>
#include <vector>

#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasTree.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Canvas space to the world as drawn: the canvas's own placement, or for a billboard its position
// and scale with the camera's axes.
Mat4 PlacementFor(const Transform& canvas, bool billboard, const CameraView& view) {
  if (!billboard) return canvas.LocalToWorldMatrix();
  const Vec3 scale = canvas.LossyScale();
  Mat4 placement(1.0f);
  placement[0] = Vec4(view.right * scale.x, 0.0f);
  placement[1] = Vec4(view.up * scale.y, 0.0f);
  placement[2] = Vec4(view.forward * scale.z, 0.0f);
  placement[3] = Vec4(canvas.Position(), 1.0f);
  return placement;
}

Bounds AroundRect(const Rect& rect, const Mat4& placement) {
  const std::array<Vec2, 4> corners{rect.Min(), Vec2(rect.position.x, rect.Max().y), rect.Max(),
                                    Vec2(rect.Max().x, rect.position.y)};
  Vec3 low(placement * Vec4(corners[0], 0.0f, 1.0f));
  Vec3 high = low;
  for (const Vec2& corner : corners) {
    const Vec3 point(placement * Vec4(corner, 0.0f, 1.0f));
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  return Bounds((low + high) * 0.5f, high - low);
}

}  // namespace

void Canvas::Collect(DrawList& list, const CameraView& view) const {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (rect == nullptr || !view.cullingMask.Contains(Owner().Layer())) return;
  const Transform& transform = GetTransform();
  const Mat4 placement = PlacementFor(transform, billboard_, view);
  if (!view.frustum.Intersects(AroundRect(rect->GetRect(), placement))) return;
  // Graphics are placed below the canvas in the world; a billboard moves them with it.
  const Mat4 moved = billboard_ ? placement * transform.WorldToLocalMatrix() : Mat4(1.0f);
  const float depth = view.Depth(transform.Position());

  // Kept between frames for their buffers; canvases are collected one at a time.
  static UiMesh mesh;
  static std::vector<DynamicVertex> placed;
  bool begun = false;
  const Texture* texture = nullptr;
  auto add = [&](SceneObject& object, const GroupState& state) {
    ForEachComponentOf<Graphic>(object, [&](const Graphic& graphic) {
      if (!graphic.BuildMesh(mesh, state.alpha)) return;
      const Mat4 toWorld = moved * graphic.GetTransform().LocalToWorldMatrix();
      placed.clear();
      for (const ScreenVertex& vertex : mesh.vertices) {
        placed.push_back({Vec3(toWorld * Vec4(vertex.position, 0.0f, 1.0f)), vertex.uv, vertex.color});
      }
      if (!begun || graphic.MainTexture() != texture) {
        texture = graphic.MainTexture();
        list.BeginDynamic({.texture = texture}, depth);
        begun = true;
      }
      list.AddTriangles(placed);
    });
  };
  VisitCanvasTree(Owner(), add);
}

}  // namespace engine::ui
