#pragma once

#include "engine/core/Enum.h"

namespace engine {

// How Rigidbody::AddForce and its relatives read their vector:
//   Force           a force in newtons, applied over the next physics step (mass matters);
//   Acceleration    an acceleration, applied over the next physics step (mass ignored);
//   Impulse         a change of momentum, at once (mass matters);
//   VelocityChange  a change of velocity, at once (mass ignored).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
IRONCOURSE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange);

}  // namespace engine
