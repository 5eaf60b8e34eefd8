#pragma once

#include "engine/core/Codec.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectLifetime.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::Utility {

// A component of which the scene has one: the first created registers itself, later ones destroy
// their scene object. Any instance's destruction clears the registration; the next Instance()
// searches the loaded scenes again.
template <class T>
class Singleton : public engine::Component {
 public:
  // Keep the scene object across scene loads.
  bool dontDestroyOnLoad = false;

  static T* Instance() {
    if (!_instance) Register(engine::FindObjectOfType<T>());
    return _instance.Get();
  }

  void Awake() override {
    if (!_instance) Register(static_cast<T*>(this));
    if (_instance.Get() != static_cast<T*>(this)) {
      Log::Warning("Destroying this instance because I found another.");
      engine::Destroy(&Owner());
    }
    if (dontDestroyOnLoad) engine::DontDestroyOnLoad(Owner());
  }

  void OnDestroy() override { _instance = nullptr; }

  static void Describe(engine::TypeBuilder<Singleton>& type) { type.Field("dontDestroyOnLoad", &Singleton::dontDestroyOnLoad); }

 protected:
  // Runs when this component becomes the registered instance: at its own creation, or earlier when a
  // search finds it before it was created (a component earlier in the scene asked for it).
  virtual void OnRegistered() {}

 private:
  static void Register(T* found) {
    _instance = found;
    if (found != nullptr) static_cast<Singleton*>(found)->OnRegistered();
  }

  static inline engine::Ref<T> _instance;
};

}  // namespace Brenvik::Systems::Utility
