#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

// A set of root objects that load and unload together. The runtime holds the loaded scene and
// the scene of objects that survive scene loads.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  // Position in the scene list, or -1 for the runtime's own scenes.
  int BuildIndex() const { return buildIndex_; }
  std::size_t RootCount() const;
  SceneObject& Root(std::size_t index) const;
  std::vector<SceneObject*> Roots() const;

 private:
  friend class SceneObject;
  friend class SceneRuntime;
  friend class Transform;

  SceneObject& AdoptRoot(std::unique_ptr<SceneObject> root);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& root);
  void SetRootIndex(SceneObject& root, std::size_t index);
  std::size_t RootIndex(const SceneObject& root) const;
  // Released roots leave a hole (so destroying thousands of roots in one frame stays linear);
  // the holes close on the next access.
  void Compact() const;

  std::string name_;
  int buildIndex_;
  mutable std::vector<std::unique_ptr<SceneObject>> roots_;
  mutable bool holes_ = false;
};

}  // namespace engine
