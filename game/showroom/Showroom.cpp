/*
 * Puts one exhibit at a time on a turning stage. Start shows the first; Update turns the stage and
 * counts the time on show, and both the timer and the manual steps go through Show. Show replaces
 * the old copy, resets the timer and fills in the texts.
 */
#include "game/showroom/Showroom.h"

#include <cmath>
#include <string>

#include "engine/app/World.h"
#include "engine/assets/AssetCodecs.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneCodecs.h"
#include "game/core/Log.h"
#include "game/showroom/DisplayCopy.h"

namespace Brenvik::Showroom {

void ShowroomExhibit::Describe(engine::TypeBuilder<ShowroomExhibit>& type) {
  // The template is required because Show dereferences it without a null test.
  type.RequiredField("_template", &ShowroomExhibit::_template)
      .RequiredField("_name", &ShowroomExhibit::_name)
      .Field("_description", &ShowroomExhibit::_description)
      .Field("_scale", &ShowroomExhibit::_scale)
      .Field("_height", &ShowroomExhibit::_height);
}

void Showroom::Describe(engine::TypeBuilder<Showroom>& type) {
  type.RequiredField("_exhibits", &Showroom::_exhibits)
      .RequiredField("_turntable", &Showroom::_turntable)
      .RequiredField("_name", &Showroom::_name)
      .Field("_description", &Showroom::_description)
      .Field("_counter", &Showroom::_counter)
      .Field("_turnSpeed", &Showroom::_turnSpeed)
      .Field("_advanceSeconds", &Showroom::_advanceSeconds)
      .Method("Next", &Showroom::Next)
      .Method("Previous", &Showroom::Previous);
}

void Showroom::Start() {
  if (_exhibits.empty()) {
    Systems::Utility::Log::Error("Showroom \"" + Name() + "\" has no exhibits");
    return;
  }
  Show(0);
}

void Showroom::Update() {
  if (!_turntable) return;
  // Keeping the angle within one turn stops it growing until a float loses the small steps: 350 +
  // 30 * 0.5 = 365 becomes 5.
  angle_ = std::fmod(angle_ + _turnSpeed * engine::Time::DeltaTime(), 360.0f);
  _turntable->SetLocalRotation(engine::AngleAxis(angle_, engine::Directions::Up));
  shownFor_ += engine::Time::DeltaTime();
  // Zero or less turns the automatic step off.
  if (_advanceSeconds > 0.0f && shownFor_ >= _advanceSeconds) Next();
}

void Showroom::Show(int index) {
  // Also keeps the count below from being zero, which the remainder could not take.
  if (_exhibits.empty() || !_turntable) return;
  const int count = ExhibitCount();
  // C++ keeps the sign in a remainder, hence the second step: with 5 exhibits, index -1 gives -1,
  // then 4, and index 5 gives 0.
  current_ = ((index % count) + count) % count;
  shownFor_ = 0.0f;
  // Gone from the stage at once, so the next exhibit never shares the turntable with it.
  if (exhibit_) engine::World::Current().Scenes().DestroyImmediate(*exhibit_);
  const ShowroomExhibit& shown = _exhibits[static_cast<std::size_t>(current_)];
  engine::SceneObject& copy = BuildDisplayCopy(shown._template->Root(), *_turntable);
  // The copy arrives with the template root's own local placement, so position, rotation and scale
  // are all replaced with the exhibit's.
  copy.GetTransform().SetLocalPosition(engine::Vec3{0.0f, shown._height, 0.0f});
  copy.GetTransform().SetLocalRotation(engine::kIdentityRotation);
  copy.GetTransform().SetLocalScale(engine::Vec3{shown._scale, shown._scale, shown._scale});
  exhibit_ = &copy;
  if (_name) _name->SetText(shown._name);
  if (_description) _description->SetText(shown._description);
  if (_counter) _counter->SetText(std::to_string(current_ + 1) + " / " + std::to_string(count));
}

IRONCOURSE_TYPE(Showroom, engine::Component);

}  // namespace Brenvik::Showroom
