// The event channels data can create.

#include "engine/assets/AssetCodecs.h"
#include "game/core/Event.h"
#include "game/core/SimpleEvent.h"

namespace Brenvik::Systems::Core::Events {

// Each instantiation gets a written-out name of its own. EventChannel holds the Describe that
// names `eventHappen` and `Invoke`; the classes registered below declare none themselves.
IRONCOURSE_TYPE_NAMED("EventChannel<>", EventChannel<>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<bool>", EventChannel<bool>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<int>", EventChannel<int>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<float>", EventChannel<float>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<string>", EventChannel<std::string>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<Vector3>", EventChannel<engine::Vec3>, engine::SharedAsset);
IRONCOURSE_TYPE_NAMED("EventChannel<SceneObject>", EventChannel<engine::SceneObject*>, engine::SharedAsset);

// The base given is the EventChannel instantiation, although BoolEvent, for example, reaches it
// through Event<bool>. Event adds no members, so that step is left out of the registered chain.
IRONCOURSE_TYPE(SimpleEvent, EventChannel<>);
IRONCOURSE_TYPE(BoolEvent, EventChannel<bool>);
IRONCOURSE_TYPE(IntEvent, EventChannel<int>);
IRONCOURSE_TYPE(FloatEvent, EventChannel<float>);
IRONCOURSE_TYPE(StringEvent, EventChannel<std::string>);
IRONCOURSE_TYPE(Vector3Event, EventChannel<engine::Vec3>);
IRONCOURSE_TYPE(SceneObjectEvent, EventChannel<engine::SceneObject*>);

}  // namespace Brenvik::Systems::Core::Events
