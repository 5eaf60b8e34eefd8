/*
 * Joins a component's type name, its object's path and the missing part into one error line.
 */
#include "game/ui/MissingPart.h"

#include <string>

#include "engine/assets/AssetCodecs.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::UI {

void ReportMissingPart(const engine::Component& component, std::string_view part) {
  // `part` ends the sentence: "slider" gives "has no slider".
  Utility::Log::Error(engine::ObjectTypeName(component) + " on \"" + component.Owner().HierarchyPath() + "\" has no " +
                      std::string(part));
}

}  // namespace Brenvik::Systems::UI
