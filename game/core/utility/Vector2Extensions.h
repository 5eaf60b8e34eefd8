#pragma once

#include "engine/core/Math.h"

namespace Brenvik::Systems::Utility::Vector2Extensions {

engine::Vec2 SetX(const engine::Vec2& vector, float x);
engine::Vec2 SetY(const engine::Vec2& vector, float y);
// A uniform value between range.x and range.y, both included.
float Random(const engine::Vec2& range);
engine::Vec2 TextureCoordToLocalPosition(const engine::Vec2& coordinate, const engine::Vec2& size);
engine::Vec2 LocalPositionToTextureCoord(const engine::Vec2& local, const engine::Vec2& size);

}  // namespace Brenvik::Systems::Utility::Vector2Extensions
