/*
 * Turns the 32-bit output of one shared Mersenne Twister into floats, integers and points. Each
 * value is built from NextBits calls, so every draw moves the same sequence on, and adding or
 * removing one changes all later results. The point functions and the integer Range may redraw, so
 * the number of draws per call varies.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

std::mt19937& Random::Engine() {
  // The stored seed is read once, on first use; after that only the engine's own seed call changes
  // the sequence.
  static std::mt19937 engine{SeedStorage()};
  return engine;
}

std::uint32_t& Random::SeedStorage() {
  static std::uint32_t seed = 1;
  return seed;
}

void Random::Seed(std::uint32_t seed) {
  SeedStorage() = seed;
  Engine().seed(seed);
}

std::uint32_t Random::NextBits() { return static_cast<std::uint32_t>(Engine()()); }

float Random::Value() {
  // 24 bits give every float step of [0, 1] exactly; dividing by 2^24 - 1 includes 1.
  constexpr std::uint32_t kSteps = (1u << 24) - 1u;
  return static_cast<float>(NextBits() >> 8) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widening before the subtraction avoids int overflow: the widest range gives 2^32 - 1.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  // Lemire's multiply-and-reject: unbiased without a division in the common case.
  std::uint64_t product = static_cast<std::uint64_t>(NextBits()) * span;
  auto low = static_cast<std::uint32_t>(product);
  if (low < span) {
    // Equals 2^32 mod span. For span 6 it is 4, so low words 0 to 3 are redrawn and each result
    // keeps equally many inputs.
    const auto threshold = static_cast<std::uint32_t>((0x100000000ull - span) % span);
    while (low < threshold) {
      product = static_cast<std::uint64_t>(NextBits()) * span;
      low = static_cast<std::uint32_t>(product);
    }
  }
  // The high word lies in [0, span): bits 0xC0000000 with span 6 give 4.5 * 2^32, so min + 4.
  return static_cast<int>(min + static_cast<std::int64_t>(product >> 32));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    const Vec3 p = InsideUnitSphere();
    const float length = glm::length(p);
    // Near the centre the direction is mostly rounding, and a zero length would divide by zero.
    if (length > 1e-4f) return p / length;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
