#pragma once

// Making tweens: values through a getter and a setter or held in a field, fades, moves, turns,
// jumps, punches and shakes of transforms, rigid-body moves and paths. Each call returns the
// tween's handle, on which options and callbacks are chained (Tween.h). Tweens of a transform
// die with its scene object; tweens of a value die when linked (SetLink) to what is destroyed,
// so a tween of a component's field must be linked to the component or its scene object.

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace engine {

class Transform;

enum class Axis : std::uint8_t { X, Y, Z };

namespace Tweens {

// The easing of tweens that set none: a game-wide setting (the project file's "tweens"
// section, {"defaultEase": "OutQuad"}), out-quad whenever a tween runner is created.
Ease DefaultEase();
// `Ease::Custom` is refused with an error in the log.
void SetDefaultEase(Ease ease);
std::size_t ActiveCount();

// A value read through `getter` at the start and written through `setter` on every update:
// float, Vec2, Vec3 and Color along a straight line, Quat the shortest way.
template <class T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter,
         T end, float duration);
// A float, Vec2, Vec3 or Color held in a field, written in place (the fastest kind of tween).
template <class T>
Tween To(T& field, T end, float duration);
// The alpha of a colour; its other channels are read back on every update and kept.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha, float duration);
Tween Fade(Color& field, float alpha, float duration);

Tween Move(Transform& transform, const Vec3& end, float duration);
Tween LocalMove(Transform& transform, const Vec3& end, float duration);
Tween MoveAxis(Transform& transform, Axis axis, float end, float duration);
Tween LocalMoveAxis(Transform& transform, Axis axis, float end, float duration);
Tween Scale(Transform& transform, const Vec3& end, float duration);
// To world or local Euler angles (degrees), the shortest way; relative, the angles are added to
// the start's.
Tween Rotate(Transform& transform, const Vec3& eulerDegrees, float duration);
Tween LocalRotate(Transform& transform, const Vec3& eulerDegrees, float duration);
// Turns by `eulerDegrees` in local space, however far: (0, 0, 360) is one whole turn about the
// local z axis. With incremental loops it spins on without end.
Tween AddLocalRotation(Transform& transform, const Vec3& eulerDegrees, float duration);
// Turns to face `worldPoint` (as it is seen from where the object stands at the start).
Tween LookAt(Transform& transform, const Vec3& worldPoint, float duration);
// Moves to `end` in `jumps` arcs of `height` (world up; the parent's up for a local jump).
Tween Jump(Transform& transform, const Vec3& end, float height, int jumps, float duration);
Tween LocalJump(Transform& transform, const Vec3& end, float height, int jumps, float duration);
// Swings the local scale or position out along `punch` and back, `vibrato` swings a second, the
// swings past the start scaled by `elasticity` (0 to 1); it ends where it began.
Tween PunchScale(Transform& transform, const Vec3& punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween PunchPosition(Transform& transform, const Vec3& punch, float duration, int vibrato = 10,
                    float elasticity = 1.0f);
// Shakes the local position by up to `strength` on each axis, `vibrato` shakes a second, fading
// out; it ends where it began.
Tween ShakePosition(Transform& transform, float duration, const Vec3& strength, int vibrato = 10);
Tween ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10);

// Moves and turns of a rigid body's scene object, written through the body mover (BodyMover.h).
Tween MoveBody(Transform& body, const Vec3& end, float duration);
Tween RotateBody(Transform& body, const Vec3& eulerDegrees, float duration);

// Moves through world `waypoints`, starting from where the object is when the tween starts.
Tween Path(Transform& transform, std::vector<Vec3> waypoints, float duration, const PathOptions& options = {});

}  // namespace Tweens
}  // namespace engine
