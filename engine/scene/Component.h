#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider;
class SceneObject;
class Transform;
struct Collision;

// The per-frame and event callbacks a component class may override; the engine only calls, and
// only keeps lists for, the ones a class really overrides.
enum ComponentCallback : std::uint32_t {
  kCallbackUpdate = 1u << 0,
  kCallbackLateUpdate = 1u << 1,
  kCallbackFixedUpdate = 1u << 2,
  kCallbackApplicationPause = 1u << 3,
  kCallbackApplicationQuit = 1u << 4,
  kCallbackCollision = 1u << 5,
  kCallbackTrigger = 1u << 6,
};

// A behaviour attached to a scene object. Lifecycle, in the order the engine calls it:
//   Awake        once, when the component first sits on an active object (after every component
//                of a new instance exists and has its settings);
//   OnEnable     each time it becomes enabled on an active object;
//   Start        once, before its first frame;
//   FixedUpdate  every physics step; Update every frame; LateUpdate after every frame's updates;
//   OnCollision* / OnTrigger*  physics contacts and trigger volumes;
//   OnDisable    each time it stops being enabled and active (also before destruction);
//   OnDestroy    once, when it is destroyed (only if Awake ran).
// The hooks are public so the engine can see at compile time which ones a class overrides;
// overrides must be public too. A component must not do work in its constructor that needs its
// scene object: the object is attached after construction.
class Component : public Object {
 public:
  Component();
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  // A component is named after its scene object.
  const std::string& Name() const override;
  void SetName(std::string name) override;
  const std::string& Tag() const;
  bool CompareTag(std::string_view tag) const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, on an active object, and its OnEnable has run.
  bool IsActiveAndEnabled() const { return live_; }
  // Destroy has been called on it or its object; it goes at the end of the frame.
  bool IsDestroying() const { return destroyQueued_; }
  std::uint32_t Callbacks() const { return callbacks_; }

  // The engine keeps one list per per-frame or application callback (see SceneRuntime).
  static constexpr int kListCount = 5;

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

 private:
  friend class SceneObject;
  friend class SceneRuntime;
  friend class ObjectCloner;

  SceneObject* owner_ = nullptr;
  std::uint32_t callbacks_ = 0;
  bool enabled_ = true;
  bool awakened_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroyQueued_ = false;
  bool tornDown_ = false;
  bool destroyCalled_ = false;
  int listSlots_[kListCount] = {-1, -1, -1, -1, -1};
};

// Which callbacks class T overrides (somewhere between Component and T).
template <class T>
constexpr std::uint32_t CallbackMaskOf() {
  std::uint32_t mask = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kCallbackUpdate;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kCallbackLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kCallbackFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationPause), void (Component::*)(bool)>) {
    mask |= kCallbackApplicationPause;
  }
  if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) {
    mask |= kCallbackApplicationQuit;
  }
  using CollisionHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook> ||
                !std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) {
    mask |= kCallbackCollision;
  }
  using TriggerHook = void (Component::*)(Collider&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook> ||
                !std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) {
    mask |= kCallbackTrigger;
  }
  return mask;
}

// Found by the type registry when a component class registers.
template <class T>
  requires std::is_base_of_v<Component, T>
std::uint32_t TypeFlagsOf(T*) {
  return CallbackMaskOf<T>();
}

}  // namespace engine

// Component, Transform and SceneObject form one API: whichever header comes first, all three are
// complete after it.
#include "engine/scene/Transform.h"  // IWYU pragma: export
