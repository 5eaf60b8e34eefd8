#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Hears about objects and components on their way out (after their OnDestroy, before they are
// freed). The scheduler, the tweens and the physics world listen, to end what is tied to them.
class SceneObserver {
 public:
  virtual ~SceneObserver() = default;
  virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
  virtual void OnComponentDestroyed(Component& /*component*/) {}
};

// A scene as the scene list builds it: its name and its root objects, detached.
struct BuiltScene {
  std::string name;
  std::vector<std::unique_ptr<SceneObject>> roots;
};

// The running side of the scene graph: the loaded scene, the scene of objects that survive scene
// loads, the component lifecycle (which callbacks run, in which order), end-of-frame destruction
// and scene loading. One exists at a time; the scene API reaches it through Current().
class SceneRuntime {
 public:
  // Builds the scene of a build index; throws std::out_of_range for an unknown index and
  // DataError for broken data.
  using SceneBuilder = std::function<BuiltScene(int buildIndex)>;

  SceneRuntime();
  ~SceneRuntime();
  SceneRuntime(const SceneRuntime&) = delete;
  SceneRuntime& operator=(const SceneRuntime&) = delete;

  static SceneRuntime& Current();
  static SceneRuntime* CurrentOrNull();

  Scene& ActiveScene() { return *active_; }
  Scene& PersistentScene() { return *persistent_; }

  void SetSceneBuilder(SceneBuilder builder) { builder_ = std::move(builder); }
  // Replaces the loaded scene at the end of this frame (objects that survive loads stay).
  void LoadScene(int buildIndex);
  // Replaces it at once; throws what the builder throws, leaving the loaded scene as it was.
  void LoadSceneNow(int buildIndex);

  // Places a detached tree at the root of the active scene or under `parent`, then runs the
  // creation callbacks of its components (all of them exist and have their settings by then).
  SceneObject& Place(std::unique_ptr<SceneObject> root, Transform* parent);
  // Queues for the end of the frame; until then the object or component exists and runs.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  // For replacing a whole tree within a frame (the previous level by the next): deactivates the
  // object now (its enabled components get OnDisable), then takes it out of its parent and its
  // scene, so nothing of it runs or is found for the rest of the frame, and destroys it at the end
  // of the frame as Destroy does. Its memory stays until then, so callers up the stack that belong
  // to the tree (a component whose event led here) stay safe. The tree is sealed meanwhile:
  // nothing moves into or out of it, and Destroy calls on its members are already answered.
  void DestroyImmediate(SceneObject& object);
  void DontDestroyOnLoad(SceneObject& object);

  // Frame phases, in frame order (the application's frame loop calls them).
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  // Destroys what was queued (and what that destruction queues), then loads a pending scene.
  void EndOfFrame();
  // Destroys every object of every scene, with their callbacks (shutdown).
  void DestroyAll();
  // True from the start of DestroyAll on: the run is ending, and what is destroyed now should not
  // make anything new (a sound, an effect) in its OnDestroy.
  bool ShuttingDown() const { return shuttingDown_; }

  void AddObserver(SceneObserver& observer);
  void RemoveObserver(SceneObserver& observer);

  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  // Brings a component's callbacks in line with its state (created, enabled, active).
  void Sync(Component& component);
  void SyncTree(SceneObject& root);

  // Grows whenever a component starts or stops being live or is queued for destruction; a cache
  // of which components would hear a callback stays valid while it stays the same.
  std::uint64_t LifecycleRevision() const { return lifecycleRevision_; }

 private:
  enum List { kUpdateList, kLateUpdateList, kFixedUpdateList, kPauseList, kQuitList };
  struct CallbackList {
    std::vector<Component*> items;
    std::size_t holes = 0;
    int iterating = 0;
  };
  struct Doomed {
    Ref<SceneObject> object;
    Ref<Component> component;
  };

  void Register(Component& component);
  void Unregister(Component& component);
  template <class Call>
  void RunList(List list, const char* hook, Call call);
  void Compact(List list);
  void TearDown(SceneObject& object);
  void TearDown(Component& component);
  void Free(SceneObject& object);
  void Silence(SceneObject& object);
  void Clear(Scene& scene);

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  SceneBuilder builder_;
  std::optional<int> pendingScene_;
  CallbackList lists_[Component::kListCount];
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Doomed> doomed_;
  std::vector<std::unique_ptr<SceneObject>> pulledOut_;  // trees taken out by DestroyImmediate
  std::vector<SceneObserver*> observers_;
  std::uint64_t lifecycleRevision_ = 0;
  bool shuttingDown_ = false;
};

template <class T>
std::vector<T*> SceneRuntime::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (const Scene* scene : {active_.get(), persistent_.get()}) {
    for (SceneObject* root : scene->Roots()) {
      for (T* match : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(match);
    }
  }
  return found;
}

}  // namespace engine
