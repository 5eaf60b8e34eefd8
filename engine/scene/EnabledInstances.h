#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The enabled instances of one component class, in the order they were enabled: what the engine
// keeps for the classes it looks up every frame instead of searching the scene (cameras, lights,
// renderers). Each instance holds a Slot, fills it in OnEnable and empties it in OnDisable; a slot
// also empties itself when its instance is freed. Adding and removing are O(1): a removal leaves a
// hole, and the holes close the next time the list is read, so thousands of renderers leaving
// with a level cost one pass; they also close when an instance is added while more than half the
// list is holes, so a list nobody reads (renderers in a headless run) does not grow level after
// level. Read the list again after enabling or disabling instances.
// Main thread only.
template <class T>
class EnabledInstances {
 public:
  class Slot {
   public:
    Slot() = default;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot() { Remove(*this); }

   private:
    friend class EnabledInstances;
    static constexpr std::size_t kEmpty = static_cast<std::size_t>(-1);
    std::size_t index_ = kEmpty;
  };

  static void Add(T& instance, Slot& slot) {
    if (slot.index_ != Slot::kEmpty) return;
    Registry& registry = Get();
    if (registry.holes > registry.instances.size() / 2) Compact(registry);
    slot.index_ = registry.instances.size();
    registry.instances.push_back(&instance);
    registry.slots.push_back(&slot);
  }

  static void Remove(Slot& slot) {
    if (slot.index_ == Slot::kEmpty) return;
    Registry& registry = Get();
    registry.instances[slot.index_] = nullptr;
    registry.slots[slot.index_] = nullptr;
    slot.index_ = Slot::kEmpty;
    ++registry.holes;
  }

  static const std::vector<T*>& All() {
    Registry& registry = Get();
    if (registry.holes > 0) Compact(registry);
    return registry.instances;
  }

 private:
  struct Registry {
    std::vector<T*> instances;
    std::vector<Slot*> slots;  // beside `instances`, to renumber them when holes close
    std::size_t holes = 0;
  };

  // Never destroyed: slots of instances owned by other statics may empty themselves after it.
  static Registry& Get() {
    static Registry& registry = *new Registry;
    return registry;
  }

  static void Compact(Registry& registry) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < registry.instances.size(); ++i) {
      if (registry.instances[i] == nullptr) continue;
      registry.instances[kept] = registry.instances[i];
      registry.slots[kept] = registry.slots[i];
      registry.slots[kept]->index_ = kept;
      ++kept;
    }
    registry.instances.resize(kept);
    registry.slots.resize(kept);
    registry.holes = 0;
  }
};

}  // namespace engine
