/*
 * Registers the row layout as a type derived from the shared row-and-column group, which does the
 * placing.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

IRONCOURSE_TYPE(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup);

}  // namespace engine::ui
