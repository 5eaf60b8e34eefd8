/*
 * Delivers an event to the components on one side of a pair. The listeners are gathered as Refs
 * before the first call, and each is checked again right before its own call, because an earlier
 * callback may have destroyed or disabled it. ListenerCallbacks walks the same objects without
 * calling anything, to tell which kinds of event would be heard.
 */
#include "engine/physics/PhysicsEvents.h"

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySimulation.h"
#include "engine/scene/GuardedCall.h"

namespace engine {
namespace {

bool Hears(const Component& component) {
  return component.IsActiveAndEnabled() && !component.IsDestroying() && component.Owner().ActiveInHierarchy();
}

void AddListeners(const SceneObject& object, std::uint32_t callback, std::vector<Ref<Component>>& listeners) {
  for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if ((component.Callbacks() & callback) != 0 && Hears(component)) listeners.emplace_back(&component);
  }
}

// Taken before the call: a callback may add or remove components.
std::vector<Ref<Component>> ListenersOf(const PairSide& side, std::uint32_t callback) {
  std::vector<Ref<Component>> listeners;
  AddListeners(side.collider->Owner(), callback, listeners);
  // When the body sits on the collider's own object, a second pass would call the same components
  // twice.
  if (side.body != nullptr && &side.body->Owner() != &side.collider->Owner()) {
    AddListeners(side.body->Owner(), callback, listeners);
  }
  return listeners;
}

// A callback for each PairPhase, in its order.
template <class Argument>
struct Hook {
  void (Component::*method)(Argument);
  const char* name;
};

// Argument is named explicitly by the callers: deduced from the by-value parameter it would lose
// its reference and clash with the hook's.
template <class Argument>
void CallEach(const std::vector<Ref<Component>>& listeners, const Hook<Argument>& hook, Argument argument) {
  for (const Ref<Component>& listener : listeners) {
    Component* component = listener.Get();
    if (component != nullptr && Hears(*component)) {
      GuardedCall(*component, hook.name, [&] { (component->*hook.method)(argument); });
    }
  }
}

// A dynamic body's velocity from before the step; a kinematic body's from its move in the step.
Vec3 ReportedVelocity(const Rigidbody* body) {
  // A missing or unsimulated body counts as standing still.
  if (body == nullptr || body->Simulation() == nullptr) return Vec3(0.0f);
  // After the step a dynamic body's velocity already includes the solver's response, so the impact
  // speed has to come from the value FixedStep saved.
  return body->IsKinematic() ? body->Velocity() : body->Simulation()->stepStartVelocity;
}

Collision DescribeCollision(const PairSide& self, const PairSide& other, std::span<const ContactSample> samples,
                            bool selfIsFirst) {
  Collision collision;
  collision.collider = other.collider;
  collision.rigidbody = other.body;
  collision.transform = other.body != nullptr ? &other.body->GetTransform() : &other.collider->GetTransform();
  // Seen from self: falling at (0, -5, 0) onto something static gives (0, 5, 0).
  collision.relativeVelocity = ReportedVelocity(other.body) - ReportedVelocity(self.body);
  collision.contacts.reserve(samples.size());
  for (const ContactSample& sample : samples) {
    // Samples point towards the pair's first collider. Flipping them for the second side makes the
    // normal point towards self on both sides.
    collision.contacts.push_back({sample.point, selfIsFirst ? sample.normal : -sample.normal, sample.separation,
                                  self.collider, other.collider});
  }
  return collision;
}

}  // namespace

std::uint32_t ListenerCallbacks(const PairSide& side) {
  std::uint32_t callbacks = 0;
  auto add = [&](const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
      const Component& component = object.ComponentAt(i);
      if (Hears(component)) callbacks |= component.Callbacks();
    }
  };
  add(side.collider->Owner());
  if (side.body != nullptr && &side.body->Owner() != &side.collider->Owner()) add(side.body->Owner());
  // Components may implement other callbacks too; their bits are masked off here.
  return callbacks & (kCallbackCollision | kCallbackTrigger);
}

void SendTriggerEvent(PairPhase phase, const PairSide& self, const PairSide& other) {
  static constexpr Hook<Collider&> kHooks[] = {{&Component::OnTriggerEnter, "OnTriggerEnter"},
                                               {&Component::OnTriggerStay, "OnTriggerStay"},
                                               {&Component::OnTriggerExit, "OnTriggerExit"}};
  const std::vector<Ref<Component>> listeners = ListenersOf(self, kCallbackTrigger);
  // The phase is the table index, so the hooks must stay in the order Enter, Stay, Exit.
  if (!listeners.empty()) CallEach<Collider&>(listeners, kHooks[static_cast<int>(phase)], *other.collider);
}

void SendCollisionEvent(PairPhase phase, const PairSide& self, const PairSide& other,
                        std::span<const ContactSample> samples, bool selfIsFirst) {
  static constexpr Hook<const Collision&> kHooks[] = {{&Component::OnCollisionEnter, "OnCollisionEnter"},
                                                      {&Component::OnCollisionStay, "OnCollisionStay"},
                                                      {&Component::OnCollisionExit, "OnCollisionExit"}};
  const std::vector<Ref<Component>> listeners = ListenersOf(self, kCallbackCollision);
  // Leaves before the contact list is allocated, as many pairs may have nobody listening.
  if (listeners.empty()) return;
  // One Collision is shared by the listeners and dies when this call returns, so a callback must
  // copy what it wants to keep.
  CallEach<const Collision&>(listeners, kHooks[static_cast<int>(phase)],
                             DescribeCollision(self, other, samples, selfIsFirst));
}

}  // namespace engine
