// The engine's own classes that data names: the roots of the asset and component hierarchies,
// and the scene object (whose SetActive data may call).

#include "engine/assets/SharedAsset.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

IRONCOURSE_TYPE(SharedAsset, void);
IRONCOURSE_TYPE(Component, void);
IRONCOURSE_TYPE(SceneObject, void);

}  // namespace engine
