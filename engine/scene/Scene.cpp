/*
 * Keeps the ordered list of root objects that a scene owns. Each root stores its own index, so
 * releasing one needs no search and leaves a null slot behind. Calls that count, list, add or move
 * roots first close these gaps and renumber the rest.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/SceneObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

std::size_t Scene::RootCount() const {
  Compact();
  return roots_.size();
}

SceneObject& Scene::Root(std::size_t index) const {
  Compact();
  return *roots_.at(index);
}

std::vector<SceneObject*> Scene::Roots() const {
  Compact();
  std::vector<SceneObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& root : roots_) roots.push_back(root.get());
  return roots;
}

SceneObject& Scene::AdoptRoot(std::unique_ptr<SceneObject> root) {
  Compact();
  root->parent_ = nullptr;
  root->scene_ = this;
  root->rootIndex_ = roots_.size();
  return *roots_.emplace_back(std::move(root));
}

std::unique_ptr<SceneObject> Scene::ReleaseRoot(SceneObject& root) {
  const std::size_t index = RootIndex(root);
  // The other roots keep their slots, so their stored indices stay right until Compact runs.
  std::unique_ptr<SceneObject> released = std::move(roots_[index]);
  holes_ = true;
  released->scene_ = nullptr;
  return released;
}

std::size_t Scene::RootIndex(const SceneObject& root) const {
  // The range check must come before the slot is read; the last test confirms that the slot still
  // holds this very object.
  if (root.scene_ != this || root.rootIndex_ >= roots_.size() || roots_[root.rootIndex_].get() != &root) {
    throw std::logic_error("\"" + root.Name() + "\" is not a root of scene " + name_);
  }
  return root.rootIndex_;
}

void Scene::SetRootIndex(SceneObject& root, std::size_t index) {
  Compact();
  const std::size_t from = RootIndex(root);
  std::unique_ptr<SceneObject> moved = std::move(roots_[from]);
  roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(from));
  // The index counts positions after the removal: moving A to 2 in A, B, C gives B, C, A, and
  // larger values end up there too.
  index = std::min(index, roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(index), std::move(moved));
  // There is no hole here; the flag makes Compact renumber the shifted roots.
  holes_ = true;
  Compact();
}

void Scene::Compact() const {
  if (!holes_) return;
  std::erase(roots_, nullptr);
  for (std::size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
  holes_ = false;
}

}  // namespace engine
