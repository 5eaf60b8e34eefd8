#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

namespace Brenvik {

// The main camera a component took when it was created, or, when that one is gone or there was
// none then (the component was made while a missile's own camera showed its flight), the current
// one, which is then kept. Null when there is none at all.
engine::Camera* MainCamera(engine::Ref<engine::Camera>& taken);

// The camera's view in pixels; the screen's size without a camera.
engine::Vec2 PixelSize(const engine::Camera* camera);

}  // namespace Brenvik
