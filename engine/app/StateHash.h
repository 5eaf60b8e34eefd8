#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

class SceneRuntime;

// A 64-bit FNV-1a hash of a run's state, fed value by value, for telling whether two runs ended
// in the same state. The same values in the same order give the same hash on every run: numbers go
// in as their bytes in a fixed order, texts with their length, so no two different feeds can line
// up. Not for security.
class StateHash {
 public:
  void AddInteger(std::int64_t value);
  void AddFloat(float value);
  void AddVector(const Vec3& value);
  void AddRotation(const Quat& value);
  void AddText(std::string_view text);
  // Its compact JSON text (member order as held).
  void AddJson(const Json& value);

  // 16 lower-case hexadecimal digits.
  std::string Hex() const;

 private:
  void AddBytes(std::uint64_t bits, int count);

  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

// Every live object of the loaded scene, then of the scene of objects that survive loads, depth
// first in hierarchy order: its name, whether it is active, its local position, rotation and scale.
void HashSceneObjects(SceneRuntime& scenes, StateHash& hash);

}  // namespace engine
