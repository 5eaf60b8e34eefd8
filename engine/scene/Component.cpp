/*
 * Ties a component to its scene object: name, tag and transform come from the owner, and a changed
 * enabled flag is passed to the runtime.
 */
#include "engine/scene/Component.h"

#include "engine/scene/SceneRuntime.h"

namespace engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }

const std::string& Component::Name() const { return owner_ != nullptr ? owner_->Name() : Object::Name(); }

void Component::SetName(std::string name) {
  if (owner_ != nullptr) {
    owner_->SetName(std::move(name));
  } else {
    Object::SetName(std::move(name));
  }
}

// Needs an owner; Name and SetName alone fall back to the component's own string before one is
// set.
const std::string& Component::Tag() const { return owner_->Tag(); }

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Outside a live tree only the flag changes.
  if (owner_ != nullptr && owner_->IsLive()) SceneRuntime::Current().Sync(*this);
}

}  // namespace engine
