// The reactive variables data can create.

#include "game/core/Variables.h"

#include "engine/core/Codec.h"

namespace Brenvik::Systems::Core::ReactiveVariables {

// The registered name is spelled out and can differ from the C++ one: std::string goes by "string"
// and engine::Vec2 by "Vector2". Data refers to these spellings, so changing one breaks the data
// that uses it.
IRONCOURSE_TYPE_NAMED("ReactiveVariable<bool>", ReactiveVariable<bool>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("ReactiveVariable<int>", ReactiveVariable<int>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("ReactiveVariable<float>", ReactiveVariable<float>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("ReactiveVariable<string>", ReactiveVariable<std::string>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("ReactiveVariable<Vector2>", ReactiveVariable<engine::Vec2>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("ReactiveVariable<Vector3>", ReactiveVariable<engine::Vec3>, engine::SharedAsset);

// The second argument repeats the base each class has in Variables.h, so the two must be changed
// together.
IRONCOURSE_TYPE(BoolVariable, ReactiveVariable<bool>);
IRONCOURSE_TYPE(IntVariable, ReactiveVariable<int>);
IRONCOURSE_TYPE(FloatVariable, ReactiveVariable<float>);
IRONCOURSE_TYPE(StringVariable, ReactiveVariable<std::string>);
IRONCOURSE_TYPE(Vector2Variable, ReactiveVariable<engine::Vec2>);
IRONCOURSE_TYPE(Vector3Variable, ReactiveVariable<engine::Vec3>);

}  // namespace Brenvik::Systems::Core::ReactiveVariables
