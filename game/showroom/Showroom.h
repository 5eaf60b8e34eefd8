#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "game/showroom/ShowroomExhibit.h"

namespace Brenvik::Showroom {

// The showroom's stage: one exhibit at a time on `_turntable`, which turns at `_turnSpeed`
// degrees a second, with its name, its line and its place in the row shown on the texts. After
// `_advanceSeconds` on show the next exhibit comes up; stepping by hand starts that wait again.
// The row wraps round at both ends.
class Showroom final : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Showroom>& type);

  void Start() override;
  void Update() override;

  void Next() { Show(current_ + 1); }
  void Previous() { Show(current_ - 1); }

  int Current() const { return current_; }
  int ExhibitCount() const { return static_cast<int>(_exhibits.size()); }

 private:
  void Show(int index);

  std::vector<ShowroomExhibit> _exhibits;
  engine::Ref<engine::Transform> _turntable;
  engine::Ref<engine::ui::Text> _name;
  engine::Ref<engine::ui::Text> _description;
  engine::Ref<engine::ui::Text> _counter;
  float _turnSpeed = 30.0f;
  float _advanceSeconds = 4.0f;

  int current_ = 0;
  float shownFor_ = 0.0f;
  float angle_ = 0.0f;
  engine::Ref<engine::SceneObject> exhibit_;
};

}  // namespace Brenvik::Showroom
