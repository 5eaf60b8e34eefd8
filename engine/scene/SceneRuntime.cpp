/*
 * Runs component callbacks, end-of-frame destruction and scene replacement for the two scenes it
 * owns. Sync compares the state a component should have with the one it has and sends Awake,
 * OnEnable or OnDisable; going live enters the component in the per-hook lists that the frame
 * phases walk. Destruction is queued, and EndOfFrame carries it out with callbacks and observers
 * first and memory last. Callbacks may re-enter this code, so flags are set before the call they
 * guard and trees are copied into vectors before a walk.
 */
#include "engine/scene/SceneRuntime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/core/LogSink.h"
#include "engine/scene/GuardedCall.h"

namespace engine {
namespace {

SceneRuntime* gCurrent = nullptr;

// Parents come before their children, which fixes the order of callbacks over a tree. Callers walk
// this snapshot because a callback may change the tree meanwhile.
void CollectTree(SceneObject& root, std::vector<SceneObject*>& objects) {
  objects.push_back(&root);
  for (std::size_t i = 0; i < root.ChildCount(); ++i) CollectTree(root.Child(i), objects);
}

std::vector<Component*> ComponentsOf(const std::vector<SceneObject*>& objects) {
  std::vector<Component*> components;
  for (SceneObject* object : objects) {
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) components.push_back(&object->ComponentAt(i));
  }
  return components;
}

// Indexed by List, so the entries must keep the order of that enum.
constexpr std::uint32_t kListCallbacks[Component::kListCount] = {
    kCallbackUpdate, kCallbackLateUpdate, kCallbackFixedUpdate, kCallbackApplicationPause, kCallbackApplicationQuit};

}  // namespace

SceneRuntime::SceneRuntime()
    : active_(std::make_unique<Scene>("Untitled", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  if (gCurrent != nullptr) throw std::logic_error("only one scene runtime may exist at a time");
  gCurrent = this;
}

SceneRuntime::~SceneRuntime() {
  // Has to precede the clearing of gCurrent, because teardown callbacks may still use Current().
  DestroyAll();
  gCurrent = nullptr;
}

SceneRuntime& SceneRuntime::Current() {
  if (gCurrent == nullptr) throw std::logic_error("the scene API was used with no scene runtime");
  return *gCurrent;
}

SceneRuntime* SceneRuntime::CurrentOrNull() { return gCurrent; }

void SceneRuntime::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

void SceneRuntime::LoadSceneNow(int buildIndex) {
  if (!builder_) throw std::out_of_range("no scene list is loaded");
  BuiltScene built = builder_(buildIndex);
  Clear(*active_);
  active_ = std::make_unique<Scene>(built.name, buildIndex);
  std::vector<SceneObject*> roots;
  for (auto& root : built.roots) roots.push_back(&active_->AdoptRoot(std::move(root)));
  // Every root is in place before the first callback, so creation callbacks can find the others.
  for (SceneObject* root : roots) {
    root->RefreshActiveInHierarchy();
    SyncTree(*root);
  }
}

SceneObject& SceneRuntime::Place(std::unique_ptr<SceneObject> root, Transform* parent) {
  SceneObject& placed = parent != nullptr ? parent->Owner().AdoptChild(std::move(root))
                                          : active_->AdoptRoot(std::move(root));
  // Sync reads the active flag that depends on the parents, so it is refreshed first. Under a
  // parent that is not live, SyncTree returns without any callback.
  placed.RefreshActiveInHierarchy();
  SyncTree(placed);
  return placed;
}

void SceneRuntime::Destroy(SceneObject& object) {
  if (object.destroyQueued_) return;
  if (!object.IsLive()) {
    LogSink::Error("Destroy of \"" + object.Name() + "\" refused: it is not in a loaded scene");
    return;
  }
  object.destroyQueued_ = true;
  doomed_.push_back({&object, nullptr});
}

void SceneRuntime::DestroyImmediate(SceneObject& object) {
  // Already on its way out: being pulled out, or inside a tree that was.
  if (object.pullingOut_ || (object.destroyQueued_ && !object.IsLive())) return;
  if (!object.IsLive()) {
    LogSink::Error("DestroyImmediate of \"" + object.Name() + "\" refused: it is not in a loaded scene");
    return;
  }
  object.pullingOut_ = true;
  std::vector<SceneObject*> objects;
  CollectTree(object, objects);
  // Marked ahead of the callbacks, so a Destroy on a member from an OnDisable is ignored.
  for (SceneObject* member : objects) member->destroyQueued_ = true;
  doomed_.push_back({&object, nullptr});
  // Must happen while the object is still in its scene, because Sync does nothing for an owner
  // that is not live.
  object.SetActive(false);
  pulledOut_.push_back(object.parent_ != nullptr ? object.parent_->ReleaseChild(object)
                                                 : object.scene_->ReleaseRoot(object));
  // A component that a disable callback enabled again stops here, unheard, like one attached
  // during a teardown.
  Silence(object);
}

void SceneRuntime::Destroy(Component& component) {
  // The transform is a member of its object, not an entry in the component list, so it cannot be
  // removed alone.
  if (dynamic_cast<Transform*>(&component) != nullptr) {
    LogSink::Error("Destroy of the transform of \"" + component.Owner().Name() + "\" refused: destroy the object");
    return;
  }
  if (component.destroyQueued_ || !component.Owner().IsLive()) return;
  component.destroyQueued_ = true;
  ++lifecycleRevision_;
  doomed_.push_back({nullptr, &component});
}

// Moves the whole tree the object belongs to, not the object alone. Live components stay
// registered, since the callback lists do not depend on the scene.
void SceneRuntime::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.Root();
  if (root.scene_ == nullptr || root.scene_ == persistent_.get()) return;
  persistent_->AdoptRoot(root.scene_->ReleaseRoot(root));
}

void SceneRuntime::RunStarts() {
  // A Start may enable further components; they land in the emptied queue and are started in the
  // next round of this call.
  while (!pendingStarts_.empty()) {
    const std::vector<Ref<Component>> batch = std::exchange(pendingStarts_, {});
    for (const Ref<Component>& entry : batch) {
      Component* component = entry.Get();
      // Disabling and enabling a component before its Start queues it twice; started_ drops the
      // second entry. One that is disabled now is queued again by Register when it is enabled.
      if (component == nullptr || !component->live_ || component->started_) continue;
      component->started_ = true;
      GuardedCall(*component, "Start", [&] { component->Start(); });
    }
  }
}

template <class Call>
void SceneRuntime::RunList(List list, const char* hook, Call call) {
  CallbackList& callbacks = lists_[list];
  ++callbacks.iterating;
  // Components enabled during the pass wait for the next one (and for their Start).
  const std::size_t count = callbacks.items.size();
  // Goes by index because a callback that enables a component can grow the vector and move its
  // storage.
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = callbacks.items[i];
    if (component != nullptr && component->started_) GuardedCall(*component, hook, [&] { call(*component); });
  }
  --callbacks.iterating;
  Compact(list);
}

void SceneRuntime::RunFixedUpdate() {
  RunList(kFixedUpdateList, "FixedUpdate", [](Component& c) { c.FixedUpdate(); });
}

void SceneRuntime::RunUpdate() {
  RunList(kUpdateList, "Update", [](Component& c) { c.Update(); });
}

void SceneRuntime::RunLateUpdate() {
  RunList(kLateUpdateList, "LateUpdate", [](Component& c) { c.LateUpdate(); });
}

void SceneRuntime::SendApplicationPause(bool paused) {
  RunList(kPauseList, "OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
}

void SceneRuntime::SendApplicationQuit() {
  RunList(kQuitList, "OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
}

void SceneRuntime::EndOfFrame() {
  while (!doomed_.empty()) {
    const std::vector<Doomed> batch = std::exchange(doomed_, {});
    for (const Doomed& entry : batch) {
      // When a parent and its child are both queued, freeing the parent frees the child too; the
      // child's entry must then find null here.
      if (SceneObject* object = entry.object.Get()) {
        TearDown(*object);
        Free(*object);
      } else if (Component* component = entry.component.Get()) {
        TearDown(*component);
      }
    }
  }
  if (pendingScene_) {
    // Emptied before the load, so a LoadScene called by a callback during it stays pending for the
    // next EndOfFrame.
    const int buildIndex = *std::exchange(pendingScene_, std::nullopt);
    try {
      LoadSceneNow(buildIndex);
    } catch (const std::exception& error) {
      LogSink::Error("Scene " + std::to_string(buildIndex) + " cannot be loaded: " + error.what());
    }
  }
}

void SceneRuntime::DestroyAll() {
  shuttingDown_ = true;
  // These trees belong to no scene, so Clear would miss them. Free takes each one out of the
  // vector, which ends the loop.
  while (!pulledOut_.empty()) {
    SceneObject& tree = *pulledOut_.back();
    TearDown(tree);
    Free(tree);
  }
  Clear(*active_);
  Clear(*persistent_);
  doomed_.clear();
  pendingStarts_.clear();
}

void SceneRuntime::AddObserver(SceneObserver& observer) { observers_.push_back(&observer); }

// Not for use inside a notification, because the teardown loops iterate over observers_ directly.
void SceneRuntime::RemoveObserver(SceneObserver& observer) { std::erase(observers_, &observer); }

// Awake comes once, when the owner is first found live and active, even if the component is
// disabled. Each flag is written before its callback, so a nested Sync sees the new state and does
// not send the same callback again.
void SceneRuntime::Sync(Component& component) {
  SceneObject& owner = component.Owner();
  if (!owner.IsLive()) return;
  if (!component.awakened_ && owner.activeInHierarchy_ && !component.tornDown_) {
    component.awakened_ = true;
    GuardedCall(component, "Awake", [&] { component.Awake(); });
  }
  // Worked out after Awake, which may have disabled the component or deactivated its owner; then
  // no OnEnable follows.
  const bool wanted = component.awakened_ && owner.activeInHierarchy_ && component.enabled_ && !component.tornDown_;
  if (wanted && !component.live_) {
    component.live_ = true;
    Register(component);
    GuardedCall(component, "OnEnable", [&] { component.OnEnable(); });
  } else if (!wanted && component.live_) {
    component.live_ = false;
    Unregister(component);
    GuardedCall(component, "OnDisable", [&] { component.OnDisable(); });
  }
}

void SceneRuntime::SyncTree(SceneObject& root) {
  if (!root.IsLive()) return;
  std::vector<SceneObject*> objects;
  CollectTree(root, objects);
  for (Component* component : ComponentsOf(objects)) Sync(*component);
}

void SceneRuntime::Register(Component& component) {
  ++lifecycleRevision_;
  for (int list = 0; list < Component::kListCount; ++list) {
    if ((component.callbacks_ & kListCallbacks[list]) == 0) continue;
    component.listSlots_[list] = static_cast<int>(lists_[list].items.size());
    lists_[list].items.push_back(&component);
  }
  if (!component.started_) pendingStarts_.emplace_back(&component);
}

void SceneRuntime::Unregister(Component& component) {
  ++lifecycleRevision_;
  for (int list = 0; list < Component::kListCount; ++list) {
    int& slot = component.listSlots_[list];
    if (slot < 0) continue;
    // Leaves a hole instead of erasing, so a running pass keeps its indices and the slots of other
    // components stay right.
    lists_[list].items[static_cast<std::size_t>(slot)] = nullptr;
    ++lists_[list].holes;
    slot = -1;
  }
}

// Closes the holes in place, keeping the order, but only once no pass is running. With A, a hole
// and C, kept ends at 2 and the slot of C goes from 2 to 1.
void SceneRuntime::Compact(List list) {
  CallbackList& callbacks = lists_[list];
  if (callbacks.iterating > 0 || callbacks.holes == 0) return;
  std::size_t kept = 0;
  for (Component* component : callbacks.items) {
    if (component == nullptr) continue;
    component->listSlots_[list] = static_cast<int>(kept);
    callbacks.items[kept++] = component;
  }
  callbacks.items.resize(kept);
  callbacks.holes = 0;
}

// Works in rounds over one snapshot: OnDisable for the whole tree, then OnDestroy, then the
// observers, so an OnDestroy can still reach the rest of the tree. The caller frees the memory
// afterwards. For a tree DestroyImmediate pulled out, Sync returns at once.
void SceneRuntime::TearDown(SceneObject& object) {
  std::vector<SceneObject*> objects;
  CollectTree(object, objects);
  const std::vector<Component*> components = ComponentsOf(objects);
  for (SceneObject* member : objects) member->destroyQueued_ = true;
  for (Component* component : components) {
    component->destroyQueued_ = true;
    component->tornDown_ = true;
  }
  for (Component* component : components) Sync(*component);
  for (Component* component : components) {
    // A component that never got Awake gets no OnDestroy either, and destroyCalled_ prevents a
    // second one if the tree is torn down again.
    if (!component->awakened_ || component->destroyCalled_) continue;
    component->destroyCalled_ = true;
    GuardedCall(*component, "OnDestroy", [&] { component->OnDestroy(); });
  }
  for (SceneObject* member : objects) {
    for (SceneObserver* observer : observers_) observer->OnObjectDestroyed(*member);
  }
  for (Component* component : components) {
    for (SceneObserver* observer : observers_) observer->OnComponentDestroyed(*component);
  }
}

void SceneRuntime::TearDown(Component& component) {
  component.tornDown_ = true;
  Sync(component);
  if (component.awakened_ && !component.destroyCalled_) {
    component.destroyCalled_ = true;
    GuardedCall(component, "OnDestroy", [&] { component.OnDestroy(); });
  }
  for (SceneObserver* observer : observers_) observer->OnComponentDestroyed(component);
  auto& owned = component.Owner().components_;
  // This frees the component, so the reference must not be used after it.
  std::erase_if(owned, [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
}

void SceneRuntime::Free(SceneObject& object) {
  // Whatever a teardown callback attached below the object goes with it, unheard.
  Silence(object);
  std::unique_ptr<SceneObject> freed;
  if (object.parent_ != nullptr) {
    freed = object.parent_->ReleaseChild(object);
  } else if (object.scene_ != nullptr) {
    freed = object.scene_->ReleaseRoot(object);
  } else {
    // An object with neither parent nor scene must be the root of a pulled-out tree, so the search
    // has to find it.
    const auto held = std::find_if(pulledOut_.begin(), pulledOut_.end(),
                                   [&](const std::unique_ptr<SceneObject>& tree) { return tree.get() == &object; });
    freed = std::move(*held);
    pulledOut_.erase(held);
  }
}

// Unregisters live components without sending OnDisable. Left registered, they would be dangling
// pointers in the callback lists after Free.
void SceneRuntime::Silence(SceneObject& object) {
  std::vector<SceneObject*> objects;
  CollectTree(object, objects);
  for (Component* component : ComponentsOf(objects)) {
    if (component->live_) {
      component->live_ = false;
      Unregister(*component);
    }
  }
}

void SceneRuntime::Clear(Scene& scene) {
  // Callbacks may create objects while the scene goes; they go too.
  while (scene.RootCount() > 0) {
    const std::vector<SceneObject*> roots = scene.Roots();
    const std::vector<Ref<SceneObject>> going(roots.begin(), roots.end());
    // Every root is torn down before the first is freed, so an OnDestroy can still reach the other
    // roots.
    for (const Ref<SceneObject>& root : going) {
      if (root) TearDown(*root);
    }
    for (const Ref<SceneObject>& root : going) {
      // A callback may have put a root under another object or moved it out of this scene; it is
      // freed here only while still a root of it.
      if (SceneObject* object = root.Get(); object != nullptr && object->scene_ == &scene) Free(*object);
    }
  }
}

}  // namespace engine
