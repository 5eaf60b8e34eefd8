/*
 * Binds the fields of the limit structs to the keys that name them in data, such as "min".
 */
#include "engine/physics/JointLimits.h"

#include "engine/core/Codec.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void JointLimits::Describe(TypeBuilder<JointLimits>& type) {
  type.Field("min", &JointLimits::min).Field("max", &JointLimits::max);
}

void SoftJointLimit::Describe(TypeBuilder<SoftJointLimit>& type) { type.Field("limit", &SoftJointLimit::limit); }

}  // namespace engine
