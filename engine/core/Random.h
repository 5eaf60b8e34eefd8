#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <stdexcept>

#include "engine/core/Math.h"

namespace engine {

// The one random source of the game. Seeded at start (`--seed`), so a headless run with the same
// seed and input is the same run. The mapping from the generator's bits to values is our own, so
// results do not depend on the standard library's distributions.
class Random {
 public:
  static void Seed(std::uint32_t seed);

  // Uniform in [0, 1], both ends included.
  static float Value();
  // Uniform in [min, max], both ends included (the order of the bounds does not matter).
  static float Range(float min, float max);
  // Uniform integer in [min, max): max excluded; returns min when max <= min.
  static int Range(int min, int max);
  // A uniform point inside the unit sphere, and a uniform unit vector.
  static Vec3 InsideUnitSphere();
  static Vec3 OnUnitSphere();
  // Uniform point inside the unit circle.
  static Vec2 InsideUnitCircle();

  // A uniformly chosen element; the span must not be empty.
  template <class T>
  static T& Pick(std::span<T> items) {
    if (items.empty()) throw std::invalid_argument("Random::Pick of an empty sequence");
    return items[static_cast<std::size_t>(Range(0, static_cast<int>(items.size())))];
  }

  static std::uint32_t NextBits();

 private:
  static std::mt19937& Engine();
  static std::uint32_t& SeedStorage();
};

}  // namespace engine
