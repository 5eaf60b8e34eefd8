#pragma once

namespace engine {

template <class C>
class TypeBuilder;

// The range a hinge may turn in, in degrees from where it started: {"min": -30, "max": 60}.
struct JointLimits {
  float min = 0.0f;
  float max = 0.0f;

  static void Describe(TypeBuilder<JointLimits>& type);
};

// One angle limit of a character joint, in degrees: {"limit": 40}.
struct SoftJointLimit {
  float limit = 0.0f;

  static void Describe(TypeBuilder<SoftJointLimit>& type);
};

}  // namespace engine
