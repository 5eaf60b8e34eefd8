/*
 * Stores a scene object tree and measures its depth once, at construction.
 */
#include "engine/assets/Template.h"

#include <algorithm>

namespace engine {
namespace {

int DepthOf(const SceneObject& object) {
  int below = 0;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) below = std::max(below, DepthOf(object.Child(i)));
  return below + 1;
}

}  // namespace

// Members initialize in declaration order, so root_ must stay declared before depth_; it must not
// be null.
Template::Template(std::string name, std::unique_ptr<SceneObject> root)
    : Object(std::move(name)), root_(std::move(root)), depth_(DepthOf(*root_)) {}

Template::~Template() = default;

}  // namespace engine
