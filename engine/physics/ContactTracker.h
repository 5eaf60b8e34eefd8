#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEvents.h"

class btCollisionObject;
class btDispatcher;
class btPersistentManifold;

namespace engine {

class Collider;
class Rigidbody;

// Follows which pairs of colliders touch (contacts) or overlap (triggers) from one physics step
// to the next, and turns the changes into enter, stay and exit events (engine-internal).
//
// A contact pair touches while Bullet keeps a contact point for it (surfaces closer than its
// contact threshold, about 0.02 world units); a trigger pair overlaps while a point has no gap.
// Only pairs that a component on either side listens to are followed. A listener that appears
// hears of a pair that already lasts from the next step on, beginning with an enter. Events go out pair by pair in the order of the colliders' creation
// (the older collider of a pair first, and its side first), so a run repeats exactly.
class ContactTracker {
 public:
  // Reads the pairs out of the dispatcher's manifolds after a step and works out the events.
  void Update(btDispatcher& dispatcher);
  // The body's colliders changed: what its object listens with must be looked at again.
  static void ForgetListeners(btCollisionObject& object);
  // Sends the events of the last update. A pair ended during delivery (a collider disabled or
  // destroyed by a callback) hears nothing more from this step.
  void Deliver();
  // Ends every pair of a collider that leaves the simulation: exit events at once (to both sides,
  // the leaving one described with the body it had).
  void EndPairsOf(Collider& collider, Rigidbody* formerBody);

 private:
  struct PairKey {
    std::int64_t first = 0;
    std::int64_t second = 0;
    bool trigger = false;
    friend auto operator<=>(const PairKey&, const PairKey&) = default;
  };
  // Which sides heard the enter event (and so are owed an exit): [first, second].
  using Announced = std::array<bool, 2>;
  struct TrackedPair {
    PairKey key;
    Ref<Collider> first;
    Ref<Collider> second;
    Announced announced{};
  };
  // A pair seen in this step, with its contact points in contacts_.
  struct Touch {
    PairKey key;
    Collider* first;
    Collider* second;
    std::size_t begin;
    std::size_t end;
  };
  struct Event {
    // Enter or stay for the pair; a side that had not heard the enter yet gets it instead of a stay.
    PairPhase phase;
    PairKey key;
    Ref<Collider> first;
    Ref<Collider> second;
    std::size_t begin = 0;
    std::size_t end = 0;
    // Enter and stay: where the pair sits in pairs_ while no pair has ended since the update.
    std::size_t slot = 0;
    // Exit: the sides that get one.
    Announced announced{};
  };

  void Gather(btDispatcher& dispatcher);
  void Read(const btPersistentManifold& manifold);
  void JoinRepeatedPairs();
  void Merge();
  TrackedPair* PairOf(const Event& event);
  void Send(const Event& event, PairPhase phase, bool firstSide, Collider& self, Collider& other);
  // The callback bits the components on a side listen with, looked at again only when components
  // came, went, were enabled or disabled.
  std::uint32_t ListenersOf(Collider& collider) const;
  // The same for all the colliders of a collision object, kept on the object with the step it was
  // found in; it holds from the last step in which the lifecycle revision changed on.
  std::uint32_t ListenersOf(const btCollisionObject& object) const;
  bool Listens(Collider& collider, bool trigger) const;
  static void SendExits(const PairKey& key, const Announced& announced, const PairSide& first, const PairSide& second);

  std::vector<TrackedPair> pairs_;  // sorted by key
  std::vector<TrackedPair> nextPairs_;
  std::vector<Touch> touches_;  // sorted by key, one per pair
  std::vector<ContactSample> contacts_;  // each touch's points, deepest first
  std::vector<Event> events_;
  std::uint64_t step_ = 0;
  std::uint64_t revisionSeen_ = 0;
  std::uint64_t listenersValidSince_ = 0;
  // Counts pairs ended outside Merge, which moves the pairs after them.
  std::uint64_t endings_ = 0;
  std::uint64_t endingsAtMerge_ = 0;
};

}  // namespace engine
