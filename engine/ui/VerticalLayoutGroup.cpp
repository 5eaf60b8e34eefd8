/*
 * Registers the column layout as a type derived from the shared layout group.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup);

}  // namespace engine::ui
