/*
 * Builds a camera-facing ribbon from a list of points. Collect brings the points into world space,
 * measures the distance run at each one, and joins neighbouring points with quads whose width,
 * colour and texture coordinate follow that distance. The geometry is worked out anew for each
 * view, since the sideways direction depends on where the camera is.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/CameraView.h"
#include "engine/render/DrawList.h"
#include "engine/scene/SceneObject.h"

namespace engine {

IRONCOURSE_TYPE(LineRenderer, Renderer);

namespace {

// Distance along the line at each point.
std::vector<float> RunningLengths(const std::vector<Vec3>& points) {
  // Points (0,0,0), (0,2,0), (0,2,1) give 0, 2, 3. The last entry is the whole length.
  std::vector<float> lengths(points.size(), 0.0f);
  for (std::size_t i = 1; i < points.size(); ++i) lengths[i] = lengths[i - 1] + glm::distance(points[i - 1], points[i]);
  return lengths;
}

// Half the width across the line at point `i`, at right angles to the line and to the view.
Vec3 Across(const std::vector<Vec3>& points, std::size_t i, const CameraView& view, float halfWidth) {
  // An inner point takes the direction from its previous to its next neighbour, which splits the
  // bend between both segments; an end point has only its own segment.
  const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
  Vec3 side = glm::cross(along, view.position - points[i]);
  // The cross product vanishes when the line points straight at the camera or the neighbours
  // coincide. Normalizing it would then divide by zero, so the view's up stands in.
  if (glm::length(side) < kEpsilon) side = view.up;
  return glm::normalize(side) * halfWidth;
}

}  // namespace

// A negative count empties the list.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<std::size_t>(std::max(count, 0))); }

// An index outside the list gives the origin.
Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= PositionCount()) return Vec3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
  if (index >= 0 && index < PositionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

std::vector<Vec3> LineRenderer::WorldPoints() const {
  if (useWorldSpace_) return positions_;
  std::vector<Vec3> points;
  points.reserve(positions_.size());
  for (const Vec3& position : positions_) points.push_back(GetTransform().TransformPoint(position));
  return points;
}

Bounds LineRenderer::WorldBounds() const {
  const std::vector<Vec3> points = WorldPoints();
  // Without points the bounds shrink to the object's position.
  if (points.empty()) return Bounds(GetTransform().Position(), Vec3(0.0f));
  Bounds bounds(points.front(), Vec3(0.0f));
  for (const Vec3& point : points) bounds.Encapsulate(point);
  // Half of the wider end is added on each axis, so a straight line still gets some thickness.
  bounds.extents += Vec3(std::max(startWidth_, endWidth_) * 0.5f);
  return bounds;
}

void LineRenderer::Collect(DrawList& list, const CameraView& view) const {
  const std::vector<Vec3> points = WorldPoints();
  if (points.size() < 2) return;
  const std::vector<float> lengths = RunningLengths(points);
  // Points that all coincide have length 0; the floor keeps the division by `total` defined.
  const float total = std::max(lengths.back(), kEpsilon);
  const Material* material = SharedMaterial();
  DynamicDraw look;
  look.material = material;
  look.texture = DrawnTexture();
  look.blend = material != nullptr ? material->Blend() : BlendMode::Alpha;
  look.tint = DrawnColor();
  if (material != nullptr) {
    look.uvTransform = Vec4(material->MainTextureScale(), material->MainTextureOffset());
  }
  // The whole ribbon is sorted by one depth, taken midway between its two end points.
  list.BeginDynamic(look, view.Depth((points.front() + points.back()) * 0.5f));
  const auto corner = [&](std::size_t i, float side) {
    const float along = lengths[i] / total;
    const Vec3 across = Across(points, i, view, LerpUnclamped(startWidth_, endWidth_, along) * 0.5f);
    // Three units along a line of four, u is 3 when tiled and 0.75 when stretched.
    const float u = textureMode_ == LineTextureMode::Tile ? lengths[i] : along;
    return DynamicVertex{points[i] + across * side, Vec2(u, side > 0.0f ? 1.0f : 0.0f),
                         Color::Lerp(startColor_, endColor_, along).ToVec4()};
  };
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Both quads that meet at a point compute the same two corners there, so the ribbon has no
    // gaps at bends.
    list.AddQuad({corner(i, -1.0f), corner(i, 1.0f), corner(i + 1, 1.0f), corner(i + 1, -1.0f)});
  }
}

void LineRenderer::Describe(TypeBuilder<LineRenderer>& type) {
  type.Field("positions", &LineRenderer::positions_)
      .Field("startWidth", &LineRenderer::startWidth_)
      .Field("endWidth", &LineRenderer::endWidth_)
      .Field("startColor", &LineRenderer::startColor_)
      .Field("endColor", &LineRenderer::endColor_)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace_)
      .Field("textureMode", &LineRenderer::textureMode_);
}

}  // namespace engine
