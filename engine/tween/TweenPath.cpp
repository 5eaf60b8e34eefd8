#include "engine/tween/TweenPath.h"

#include <algorithm>
#include <utility>

namespace engine {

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
  if (Length() < kEpsilon) return index == 0 ? 0.0f : 1.0f;
  return lengths_[std::min(index * static_cast<std::size_t>(samples_), lengths_.size() - 1)] / Length();
}

Vec3 TweenPath::PointAt(float fraction) const {
  if (points_.size() < 2 || Length() < kEpsilon) return points_.front();
  const float target = Clamp01(fraction) * Length();
  const auto above = std::upper_bound(lengths_.begin(), lengths_.end(), target);
  const std::size_t sample =
      std::min(static_cast<std::size_t>(std::max(above - lengths_.begin() - 1, std::ptrdiff_t{0})), lengths_.size() - 2);
  const float span = lengths_[sample + 1] - lengths_[sample];
  const float within = span > kEpsilon ? (target - lengths_[sample]) / span : 0.0f;
  const std::size_t segment = sample / static_cast<std::size_t>(samples_);
  const float s = (static_cast<float>(sample % static_cast<std::size_t>(samples_)) + within) / static_cast<float>(samples_);
  return Evaluate(segment, s);
}

Vec3 TweenPath::PointAhead(float fraction) const {
  if (fraction <= 1.0f) return PointAt(fraction);
  return points_.back() + EndDirection() * ((fraction - 1.0f) * Length());
}

Vec3 TweenPath::EndDirection() const {
  // With the reflected end control point, a curve's end tangent is its last chord too.
  if (points_.size() < 2) return Vec3(0.0f);
  const Vec3 chord = points_.back() - points_[points_.size() - 2];
  return glm::length(chord) < kEpsilon ? Vec3(0.0f) : glm::normalize(chord);
}

Vec3 TweenPath::Evaluate(std::size_t segment, float s) const {
  const Vec3& p1 = points_[segment];
  const Vec3& p2 = points_[segment + 1];
  if (type_ == PathType::Linear) return p1 + (p2 - p1) * s;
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
  if (index < 0) return 2.0f * points_[0] - points_[1];
  if (index >= count) return 2.0f * points_[points_.size() - 1] - points_[points_.size() - 2];
  return points_[static_cast<std::size_t>(index)];
}

}  // namespace engine
