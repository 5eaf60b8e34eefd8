#pragma once

// Codecs of references to objects of the same tree (written in data as paths such as
// "Turret/Gun" or "Turret/Gun:RecoilHandler") and of layer masks.

#include <string>
#include <type_traits>

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TagsAndLayers.h"

namespace engine {

// What a scene reference may point at: a scene object, a component, or an interface components
// implement.
template <class T>
concept SceneReferenceTarget =
    std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T> ||
    (!std::is_base_of_v<Object, T> && std::is_polymorphic_v<T>);

// The T that `found` (a scene object or a component) stands for: the object itself, its owner,
// or the first matching component of the object.
template <SceneReferenceTarget T>
T* SceneReferenceAs(Object* found) {
  if (found == nullptr) return nullptr;
  if constexpr (std::is_same_v<T, SceneObject>) {
    if (auto* object = dynamic_cast<SceneObject*>(found)) return object;
    if (auto* component = dynamic_cast<Component*>(found)) return &component->Owner();
    return nullptr;
  } else {
    if (auto* direct = dynamic_cast<T*>(found)) return direct;
    if (auto* object = dynamic_cast<SceneObject*>(found)) return object->GetComponent<T>();
    return nullptr;
  }
}

std::string SceneReferenceTypeName(const std::type_info& type);

template <SceneReferenceTarget T>
struct Codec<Ref<T>> {
  static void Read(Ref<T>& value, const Json& json, ReadContext& context) {
    if (json.is_null()) {
      value = nullptr;
      return;
    }
    if (!json.is_string()) context.Fail("expected a path in the tree (a string), got " + DescribeJsonType(json));
    const std::string path = json.get<std::string>();
    Object* found = context.FindInTree(path);
    if (found == nullptr) context.Fail("nothing is at \"" + path + "\"");
    T* typed = SceneReferenceAs<T>(found);
    if (typed == nullptr) context.Fail("\"" + path + "\" has no " + SceneReferenceTypeName(typeid(T)));
    value = typed;
  }
  // Scene references are not data that outlives the scene.
  static Json Write(const Ref<T>&) { return nullptr; }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneContext& context) {
    T* target = from.Get();
    if (target == nullptr) {
      to = nullptr;
      return;
    }
    Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) {
      object = target;
    } else {
      object = dynamic_cast<Object*>(target);
    }
    to = SceneReferenceAs<T>(context.Remap(object));
  }
  static bool IsEmpty(const Ref<T>& value) { return value.Get() == nullptr; }
  static Json Schema() { return Json{{"path", SceneReferenceTypeName(typeid(T))}}; }
};

// A layer mask reads from an integer or from a list of layer names.
template <>
struct Codec<LayerMask> : PlainCopy<LayerMask> {
  static void Read(LayerMask& value, const Json& json, ReadContext& context);
  static Json Write(const LayerMask& value) { return value.value; }
  static Json Schema() { return "layerMask"; }
};

}  // namespace engine
