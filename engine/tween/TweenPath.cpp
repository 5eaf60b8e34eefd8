/*
 * Maps a fraction of a path's length to a place on it. The constructor measures the path into a
 * table of running lengths; PointAt() searches that table for the sample holding the wanted
 * distance, then finds the exact spot inside it and evaluates the segment there. At least one
 * point is needed, since the shortest paths fall back on the first.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace engine {

// The table gets one entry per sample plus the leading 0, so point i sits at entry i × samples_:
// three points at resolution 10 give a curve 21 entries, with the middle point at entry 10. A
// straight segment needs just one sample.
TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : points_(std::move(points)), type_(type), samples_(type == PathType::Linear ? 1 : std::max(resolution, 1)) {
  lengths_.push_back(0.0f);
  for (std::size_t segment = 0; segment + 1 < points_.size(); ++segment) {
    Vec3 previous = points_[segment];
    for (int sample = 1; sample <= samples_; ++sample) {
      const Vec3 next = Evaluate(segment, static_cast<float>(sample) / static_cast<float>(samples_));
      lengths_.push_back(lengths_.back() + glm::length(next - previous));
      previous = next;
    }
  }
}

float TweenPath::FractionAt(std::size_t index) const {
  // Without length there is nothing to divide by, so the first point counts as the start and the
  // others as the end.
  if (Length() < kEpsilon) return index == 0 ? 0.0f : 1.0f;
  return lengths_[std::min(index * static_cast<std::size_t>(samples_), lengths_.size() - 1)] / Length();
}

Vec3 TweenPath::PointAt(float fraction) const {
  if (points_.size() < 2 || Length() < kEpsilon) return points_.front();
  const float target = Clamp01(fraction) * Length();
  // The sample starts one entry before the first length above the target. With straight lengths 0,
  // 3, 7 and fraction 0.5 the target is 3.5, so sample 1 is taken, 0.5 into a span of 4. At the
  // very end nothing lies above, and the cap keeps sample + 1 inside the table.
  const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  const std::size_t sample =
      std::min(static_cast<std::size_t>(std::max(above - lengths_.begin() - 1, std::ptrdiff_t{0})), lengths_.size() - 2);
  const auto samples = static_cast<std::size_t>(samples_);
  const std::size_t segment = sample / samples;
  const float from = static_cast<float>(sample % samples) / static_cast<float>(samples_);
  const float to = from + 1.0f / static_cast<float>(samples_);
  const float distance = target - lengths_[sample];
  if (type_ == PathType::Linear) {
    const float span = lengths_[sample + 1] - lengths_[sample];
    return Evaluate(segment, span > kEpsilon ? distance / span : 0.0f);
  }
  return Evaluate(segment, ParameterAt(segment, from, to, distance));
}

float TweenPath::ParameterAt(std::size_t segment, float from, float to, float distance) const {
  // Within one sample the distance from its first point grows with the curve's parameter, so a
  // bisection on it finds the place `distance` along at an even pace, wherever the curve is slow.
  const Vec3 origin = Evaluate(segment, from);
  // Sixteen halvings narrow a tenth of a segment to about 0.0000015 of it.
  for (int step = 0; step < kBisectionSteps; ++step) {
    const float middle = 0.5f * (from + to);
    if (glm::length(Evaluate(segment, middle) - origin) < distance) {
      from = middle;
    } else {
      to = middle;
    }
  }
  return 0.5f * (from + to);
}

Vec3 TweenPath::PointAhead(float fraction) const {
  if (fraction <= 1.0f) return PointAt(fraction);
  return points_.back() + EndDirection() * ((fraction - 1.0f) * Length());
}

Vec3 TweenPath::EndDirection() const {
  // With the reflected end control point, a curve's end tangent is its last chord too.
  if (points_.size() < 2) return Vec3(0.0f);
  const Vec3 chord = points_.back() - points_[points_.size() - 2];
  // Coinciding last points give no direction, and normalizing a zero chord would divide by zero.
  return glm::length(chord) < kEpsilon ? Vec3(0.0f) : glm::normalize(chord);
}

Vec3 TweenPath::Evaluate(std::size_t segment, float s) const {
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * s;
  // Signed, because the first segment asks for the control point at -1.
  const auto index = static_cast<std::ptrdiff_t>(segment);
  const Vec3 p0 = Control(index - 1);
  const Vec3 p3 = Control(index + 2);
  const float s2 = s * s;
  const float s3 = s2 * s;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * s + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * s2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * s3);
}

Vec3 TweenPath::Control(std::ptrdiff_t index) const {
  const auto count = static_cast<std::ptrdiff_t>(points_.size());
  // Needs two points, which any segment has. On one axis, points 1 and 4 give -2 before the start
  // and 7 after the end.
  if (index < 0) return 2.0f * points_[0] - points_[1];
  if (index >= count) return 2.0f * points_[points_.size() - 1] - points_[points_.size() - 2];
  return points_[static_cast<std::size_t>(index)];
}

}  // namespace engine
