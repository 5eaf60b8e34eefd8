#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::Roots() const {
  std::vector<SceneObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

SceneObject& Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  root->parent_ = nullptr;
  root->scene_ = this;
  return *roots_.emplace_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& root) {
  const std::size_t index = RootIndex(root);
  std::unique_ptr<SceneObject> released = std::move(roots_[index]);
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(index));
  released->scene_ = nullptr;
  return released;
}

std::size_t Scene::RootIndex(const SceneObject& root) const {
  const auto found =
      std::find_if(roots_.begin(), roots_.end(), [&](const auto& held) { return held.get() == &root; });
  if (found == roots_.end()) throw std::logic_error("\"" + root.Name() + "\" is not a root of scene " + name_);
  return static_cast<std::size_t>(found - roots_.begin());
}

void Scene::SetRootIndex(SceneObject& root, std::size_t index) {
  const std::size_t from = RootIndex(root);
  std::unique_ptr<SceneObject> moved = std::move(roots_[from]);
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(from));
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
}

}  // namespace engine
