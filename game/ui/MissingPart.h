#pragma once

#include <string_view>

#include "engine/scene/Component.h"

namespace Brenvik::Systems::UI {

// Logs, as an error, a part that a UI component needs and its object lacks ("a button", "a child
// named \"Content\""), naming the component's type and the object's path so the data can be
// mended. The component carries on without the part.
void ReportMissingPart(const engine::Component& component, std::string_view part);

}  // namespace Brenvik::Systems::UI
