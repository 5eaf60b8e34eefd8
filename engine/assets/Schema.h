#pragma once

#include "engine/core/Json.h"

namespace engine {

// Every registered class and record with its own fields, for editors' completion and for the
// docs (ironcourse --schema):
//
//   {"types": [{"name": "ActivationOnEvent", "kind": "component", "base": "Component",
//               "creatable": false, "fields": [{"name": "_event", "type": {"asset": "SimpleEvent"},
//               "required": true}, ...], "methods": [{"name": "Fire", "argument": "nothing"}]}, ...],
//    "records": [{"name": "Brenvik::Systems::Core::Handler::SystemData", "fields": [...]}, ...]}
//
// A class lists only the fields it declares (its base lists the rest). Field types are "bool",
// "integer", "number", "string", "vector2", "vector3", "vector4", "vector2int", "vector3int",
// "rotation", "color", "layerMask", "template", "call", "calls", or an object: {"list": type}
// (with "size" for a fixed length), {"map": type}, {"enum": [names]}, {"asset": class},
// {"path": class or "scene object"}, {"record": record name}, {"other": C++ type} for values whose
// codec does not describe itself. Both lists are sorted by name.
Json BuildSchema();

}  // namespace engine
