#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

// Straight segments between the points, or a Catmull-Rom curve through every one of them.
enum class PathType : std::uint8_t { Linear, CatmullRom };
IRONCOURSE_ENUM(PathType, Linear, CatmullRom)

struct PathOptions {
  PathType type = PathType::Linear;
  // Samples per segment of a curve in its length table; more samples, steadier speed.
  int resolution = 10;
  // Turns the object along the path, to face the point `lookAhead` (a fraction of the whole
  // path) ahead of it; past the end it faces along the path's end.
  bool orientAlongPath = false;
  float lookAhead = 0.01f;
};

// A path through points, travelled at constant speed: places on it are fractions of its length.
// A curve's ends get reflected control points (2·p0 − p1 before the first point, 2·pn − pn−1
// after the last), so it leaves its first point and reaches its last along the end segments.
class TweenPath {
 public:
  TweenPath(std::vector<Vec3> points, PathType type, int resolution);

  float Length() const { return lengths_.back(); }
  std::size_t PointCount() const { return points_.size(); }
  // The fraction of the length at which point `index` lies.
  float FractionAt(std::size_t index) const;
  // The place at `fraction` (clamped to [0, 1]) of the length.
  Vec3 PointAt(float fraction) const;
  // The place `fraction` along, continued straight on past the end along EndDirection().
  Vec3 PointAhead(float fraction) const;
  // The unit direction in which the path reaches its last point (zero for a single point).
  Vec3 EndDirection() const;

 private:
  static constexpr int kBisectionSteps = 16;

  Vec3 Evaluate(std::size_t segment, float s) const;
  // The curve's parameter in [from, to] (one sample of `segment`) at `distance` from `from`.
  float ParameterAt(std::size_t segment, float from, float to, float distance) const;
  Vec3 Control(std::ptrdiff_t index) const;

  std::vector<Vec3> points_;
  PathType type_;
  int samples_;
  std::vector<float> lengths_;  // length up to each sample, segment by segment; the first is 0
};

}  // namespace engine
