/*
 * Gives ReactiveVariable instantiations plain class names, so that each can be registered and
 * created by a name without template arguments; state and behaviour come from the base alone.
 */
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "game/core/ReactiveVariable.h"

namespace Brenvik::Systems::Core::ReactiveVariables {

// The concrete variables add nothing to their base.
class BoolVariable : public ReactiveVariable<bool> {};
class IntVariable : public ReactiveVariable<int> {};
class FloatVariable : public ReactiveVariable<float> {};
class StringVariable : public ReactiveVariable<std::string> {};
class Vector2Variable : public ReactiveVariable<engine::Vec2> {};
class Vector3Variable : public ReactiveVariable<engine::Vec3> {};

}  // namespace Brenvik::Systems::Core::ReactiveVariables
