#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "game/core/Variables.h"

namespace Brenvik::Systems::Core::UIElements {

// Shows a float variable on text standing in the 3D scene (its `_text`, or the one on its
// object), on every change only: until the first change the text keeps what the data gave it.
class Text_FloatVariableDisplay : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Text_FloatVariableDisplay>& type);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  ReactiveVariables::FloatVariable* _variable = nullptr;
  // "{0} m": the number goes in place of {0}; empty shows the number alone.
  std::string _context;
  engine::Ref<engine::TextMesh> _text;
};

}  // namespace Brenvik::Systems::Core::UIElements
