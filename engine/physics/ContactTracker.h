#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/PhysicsEvents.h"

class btDispatcher;

namespace engine {

class Collider;
class Rigidbody;

// Follows which pairs of colliders touch (contacts) or overlap (triggers) from one physics step
// to the next, and turns the changes into enter, stay and exit events (engine-internal).
//
// A contact pair touches while Bullet keeps a contact point for it (surfaces closer than its
// contact threshold, about 0.02 world units); a trigger pair overlaps while a point has no gap.
// Events go out pair by pair in the order of the colliders' creation (the older collider of a
// pair first, and its side first), so a run repeats exactly.
class ContactTracker {
 public:
  // Reads the pairs out of the dispatcher's manifolds after a step and works out the events.
  void Update(btDispatcher& dispatcher);
  // Sends the events of the last update. A pair ended during delivery (a collider disabled or
  // destroyed by a callback) hears nothing more from this step.
  void Deliver();
  // Ends every pair of a collider that leaves the simulation: exit events at once (to both sides,
  // the leaving one described with the body it had), and the bodies it touched wake up.
  void EndPairsOf(Collider& collider, Rigidbody* formerBody);
  // Wakes the bodies that touch a collider whose flag `moved` is set.
  void WakeBodiesTouchingMoved();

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
  struct Sample {
    PairKey key;
    Collider* first;
    Collider* second;
    ContactSample contact;
  };
  struct Event {
    PairPhase phase;
    PairKey key;
    Ref<Collider> first;
    Ref<Collider> second;
    std::size_t begin = 0;
    std::size_t end = 0;
    // For exits: the sides that get one.
    Announced announced{};
  };

  void Gather(btDispatcher& dispatcher);
  void Merge();
  TrackedPair* Find(const PairKey& key);
  void Send(const Event& event, bool firstSide, const PairSide& self, const PairSide& other) const;
  static void SendExits(const PairKey& key, const Announced& announced, const PairSide& first, const PairSide& second);

  std::vector<TrackedPair> pairs_;  // sorted by key
  std::vector<TrackedPair> nextPairs_;
  std::vector<Sample> samples_;  // sorted by key, deepest first within a pair
  std::vector<ContactSample> contacts_;  // the samples' contacts, in the same order
  std::vector<Event> events_;
};

}  // namespace engine
