#pragma once

// The math names of the engine and the game: glm types under the engine's names, plus the
// rotation conventions of the game world (left-handed, +Y up, +Z forward, +X right; Euler angles
// in degrees, applied Z, then X, then Y).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-5f;

namespace Directions {
inline constexpr Vec3 Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Back{0.0f, 0.0f, -1.0f};
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Left{-1.0f, 0.0f, 0.0f};
}  // namespace Directions

inline const Quat kIdentityRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation from Euler angles in degrees: about Z, then X, then Y.
Quat EulerRotation(const Vec3& degrees);
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 EulerAngles(const Quat& rotation);
// Rotation of `degrees` about `axis` (need not be normalised).
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+Z) looks along `forward` and whose up is as close to `up` as possible.
// A zero `forward` gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Directions::Up);
// The shortest rotation taking direction `from` to direction `to`.
Quat FromToRotation(const Vec3& from, const Vec3& to);
// Angle in degrees between two rotations.
float AngleBetween(const Quat& a, const Quat& b);
// Angle in degrees between two directions, in [0, 180].
float AngleBetween(const Vec3& from, const Vec3& to);

float Lerp(float a, float b, float t);  // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);  // clamped to [0, 1]; 0 when a == b
float Clamp01(float value);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// `value` wrapped into [0, length).
float Repeat(float value, float length);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);
bool Approximately(float a, float b);

}  // namespace engine
