#include "engine/assets/Template.h"

namespace engine {

Template::Template(std::string name, std::unique_ptr<SceneObject> root) : Object(std::move(name)), root_(std::move(root)) {}

Template::~Template() = default;

}  // namespace engine
