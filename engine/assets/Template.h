#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/ObjectLifetime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// A scene object stored as an asset and instantiated at run time. Its objects never run; each
// instance is a copy.
class Template final : public Object {
 public:
  Template(std::string name, std::unique_ptr<SceneObject> root);
  ~Template() override;

  const SceneObject& Root() const { return *root_; }
  // How many levels of objects the template holds (1: only its root).
  int Depth() const { return depth_; }

 private:
  std::unique_ptr<SceneObject> root_;
  int depth_;
};

inline SceneObject& Instantiate(const Template& source, Transform* parent = nullptr) {
  return Instantiate(source.Root(), parent);
}

inline SceneObject& Instantiate(const Template& source, const Vec3& position, const Quat& rotation,
                                Transform* parent = nullptr) {
  return Instantiate(source.Root(), position, rotation, parent);
}

}  // namespace engine
