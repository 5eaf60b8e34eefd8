#pragma once

#include <string>

#include "engine/assets/Template.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Showroom {

// One thing on show: the template it is copied from, its name and a line about it, the scale
// that makes it fill the turntable (a soldier is small beside a boss), and how high above the
// turntable it stands (a helicopter's origin is inside its body).
struct ShowroomExhibit {
  static void Describe(engine::TypeBuilder<ShowroomExhibit>& type);

  const engine::Template* _template = nullptr;
  std::string _name;
  std::string _description;
  float _scale = 1.0f;
  float _height = 0.0f;
};

}  // namespace Brenvik::Showroom
