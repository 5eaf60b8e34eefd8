/*
 * Turns Bullet's contact manifolds into enter, stay and exit events. Update gathers the touching
 * pairs into a list sorted by key and merges it with the pairs held from the step before; Deliver
 * then sends the resulting events. Deliver must run before the next Update, because events refer
 * to ranges in contacts_ and slots in pairs_. Callbacks may end pairs through EndPairsOf while
 * events are going out, so delivery looks each pair up again before using it.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderSimulation.h"
#include "engine/physics/CollisionObjectLinks.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySimulation.h"
#include "engine/scene/SceneRuntime.h"

namespace engine {
namespace {

PairSide SideOf(Collider& collider) { return {&collider, collider.AttachedRigidbody()}; }

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
  ++step_;
  const std::uint64_t revision = SceneRuntime::Current().LifecycleRevision();
  // Moving listenersValidSince_ to this step makes all earlier stamps on collision objects stale.
  // The zero test covers the first update, when the revision could equal the initial
  // revisionSeen_.
  if (revision != revisionSeen_ || listenersValidSince_ == 0) {
    revisionSeen_ = revision;
    listenersValidSince_ = step_;
  }
  Gather(dispatcher);
  Merge();
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
  touches_.clear();
  contacts_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) Read(*dispatcher.getManifoldByIndexInternal(i));
  // Ties are broken by begin because std::sort is not stable; a repeated pair keeps its runs in
  // the order they were read.
  std::sort(touches_.begin(), touches_.end(), [](const Touch& a, const Touch& b) {
    return a.key != b.key ? a.key < b.key : a.begin < b.begin;
  });
  JoinRepeatedPairs();
  // Sorting waits until repeated pairs are joined, so that the deepest point of the whole pair
  // comes first.
  for (const Touch& touch : touches_) {
    std::sort(contacts_.begin() + static_cast<std::ptrdiff_t>(touch.begin),
              contacts_.begin() + static_cast<std::ptrdiff_t>(touch.end),
              [](const ContactSample& a, const ContactSample& b) { return a.separation < b.separation; });
  }
}

void ContactTracker::Read(const btPersistentManifold& manifold) {
  const btCollisionObject& a = *manifold.getBody0();
  const btCollisionObject& b = *manifold.getBody1();
  const bool trigger = IsTriggerObject(a) || IsTriggerObject(b);
  const std::uint32_t wanted = trigger ? kCallbackTrigger : kCallbackCollision;
  // Skips the manifold early when no collider of either object listens for this kind of event.
  if (manifold.getNumContacts() == 0 || ((ListenersOf(a) | ListenersOf(b)) & wanted) == 0) return;
  for (int k = 0; k < manifold.getNumContacts(); ++k) {
    const btManifoldPoint& point = manifold.getContactPoint(k);
    // A trigger point with a gap of 0.01 is ignored, while 0 or -0.01 counts as overlap.
    if (trigger && point.getDistance() > 0.0f) continue;
    Collider* first = LinkedCollider(a, point.m_index0);
    Collider* second = LinkedCollider(b, point.m_index1);
    if (first == nullptr || second == nullptr) continue;
    // Bullet's normal points from b towards a.
    Vec3 normal = FromBullet(point.m_normalWorldOnB);
    // The lower instance id goes first, so a pair has the same key whichever order Bullet reports
    // it in. The normal turns with the swap and so still points from second towards first.
    if (second->InstanceId() < first->InstanceId()) {
      std::swap(first, second);
      normal = -normal;
    }
    // The earlier test used the listeners of the whole objects; in a compound, these two colliders
    // may have none.
    if (!Listens(*first, trigger) && !Listens(*second, trigger)) continue;
    const PairKey key{first->InstanceId(), second->InstanceId(), trigger};
    // Successive points of one pair extend the last run, which is possible only while that run
    // ends at the tail of contacts_.
    if (touches_.empty() || touches_.back().key != key || touches_.back().end != contacts_.size()) {
      touches_.push_back({key, first, second, contacts_.size(), contacts_.size()});
    }
    // A trigger pair only needs to be seen; its points are not reported.
    if (trigger) return;
    const Vec3 midpoint = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
    contacts_.push_back({midpoint, normal, point.getDistance()});
    ++touches_.back().end;
  }
}

// A pair met in several manifolds gets all its points in one run, at the end of contacts_.
void ContactTracker::JoinRepeatedPairs() {
  // Compacts in place: kept never passes i, so no unread touch is overwritten.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < touches_.size(); ++kept) {
    std::size_t next = i + 1;
    while (next < touches_.size() && touches_[next].key == touches_[i].key) ++next;
    Touch joined = touches_[i];
    if (next > i + 1) {
      // Copies the scattered runs to the end. With 8 points stored, runs [0, 2) and [5, 6) become
      // [8, 11); the old entries stay behind unreferenced.
      joined.begin = contacts_.size();
      for (std::size_t j = i; j < next; ++j) {
        for (std::size_t c = touches_[j].begin; c < touches_[j].end; ++c) contacts_.push_back(contacts_[c]);
      }
      joined.end = contacts_.size();
    }
    touches_[kept] = joined;
    i = next;
  }
  touches_.resize(kept);
}

// Walks two lists sorted by key side by side. Held pairs A and C against touches B and C give exit
// A, enter B and stay C, which also leaves nextPairs_ sorted.
void ContactTracker::Merge() {
  nextPairs_.clear();
  events_.clear();
  std::size_t held = 0;
  std::size_t seen = 0;
  while (held < pairs_.size() || seen < touches_.size()) {
    if (seen == touches_.size() || (held < pairs_.size() && pairs_[held].key < touches_[seen].key)) {
      const TrackedPair& ended = pairs_[held++];
      events_.push_back({PairPhase::Exit, ended.key, ended.first, ended.second, 0, 0, 0, ended.announced});
      continue;
    }
    const Touch& touch = touches_[seen++];
    const bool known = held < pairs_.size() && pairs_[held].key == touch.key;
    // The slot is the size before the push below, so it is the index the pair will have once the
    // vectors are swapped.
    events_.push_back({known ? PairPhase::Stay : PairPhase::Enter, touch.key, touch.first, touch.second, touch.begin,
                       touch.end, nextPairs_.size()});
    // A known pair is carried over whole, which preserves its record of the sides that heard an
    // enter.
    nextPairs_.push_back(known ? pairs_[held++] : TrackedPair{touch.key, touch.first, touch.second});
  }
  pairs_.swap(nextPairs_);
  endingsAtMerge_ = endings_;
}

// Slots hold until a pair is erased; after that a binary search by key finds the pair, or gives
// nullptr if it has ended.
ContactTracker::TrackedPair* ContactTracker::PairOf(const Event& event) {
  if (endings_ == endingsAtMerge_) return &pairs_[event.slot];
  const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), event.key,
                                      [](const TrackedPair& pair, const PairKey& key) { return pair.key < key; });
  return found != pairs_.end() && found->key == event.key ? &*found : nullptr;
}

void ContactTracker::Deliver() {
  for (const Event& event : events_) {
    Collider* first = event.first.Get();
    Collider* second = event.second.Get();
    // An earlier callback in this delivery may have destroyed either collider.
    if (first == nullptr || second == nullptr) continue;
    // Merge has already dropped this pair from pairs_, so the event brings its own announced
    // flags.
    if (event.phase == PairPhase::Exit) {
      SendExits(event.key, event.announced, SideOf(*first), SideOf(*second));
      continue;
    }
    for (const std::size_t side : {0u, 1u}) {
      // Looked up anew for each side, since the first side's callback may have erased this pair or
      // shifted others.
      TrackedPair* pair = PairOf(event);
      if (pair == nullptr) break;
      Collider& self = side == 0 ? *first : *second;
      if (!Listens(self, event.key.trigger)) continue;
      // A side that starts listening while the pair lasts hears it begin.
      const PairPhase phase = pair->announced[side] ? PairPhase::Stay : PairPhase::Enter;
      // Set before sending: if the callback ends the pair, this side is already recorded as owed
      // an exit, and the pointer may no longer be valid afterwards.
      pair->announced[side] = true;
      Send(event, phase, side == 0, self, side == 0 ? *second : *first);
    }
  }
}

void ContactTracker::Send(const Event& event, PairPhase phase, bool firstSide, Collider& self, Collider& other) {
  if (event.key.trigger) {
    SendTriggerEvent(phase, SideOf(self), SideOf(other));
    return;
  }
  // A view into contacts_, not a copy. The stored normals point towards the first collider, and
  // firstSide tells the receiver which side it is addressing.
  const std::span<const ContactSample> contacts(contacts_.data() + event.begin, event.end - event.begin);
  SendCollisionEvent(phase, SideOf(self), SideOf(other), contacts, firstSide);
}

bool ContactTracker::Listens(Collider& collider, bool trigger) const {
  return (ListenersOf(collider) & (trigger ? kCallbackTrigger : kCallbackCollision)) != 0;
}

std::uint32_t ContactTracker::ListenersOf(const btCollisionObject& object) const {
  // The step stamp and the bits ride in the object's spare user indices (-1: not looked at yet).
  const int stamp = object.getUserIndex2();
  // If the revision last changed in step 7, a stamp of 6 is stale and one of 7 or later holds.
  if (stamp >= 0 && static_cast<std::uint64_t>(stamp) >= listenersValidSince_) {
    return static_cast<std::uint32_t>(object.getUserIndex3());
  }
  std::uint32_t listeners = 0;
  if (Collider* standalone = StandaloneCollider(object)) {
    listeners = ListenersOf(*standalone);
  } else if (const Rigidbody* body = LinkedBody(object); body != nullptr && body->Simulation() != nullptr) {
    // A body's object answers for all its solid colliders, so their bits are combined.
    for (Collider* solid : body->Simulation()->solids) listeners |= ListenersOf(*solid);
  }
  auto& cache = const_cast<btCollisionObject&>(object);
  cache.setUserIndex2(static_cast<int>(step_));
  cache.setUserIndex3(static_cast<int>(listeners));
  return listeners;
}

// A negative stamp fails the cache test, so the next query works the bits out again.
void ContactTracker::ForgetListeners(btCollisionObject& object) { object.setUserIndex2(-1); }

std::uint32_t ContactTracker::ListenersOf(Collider& collider) const {
  ColliderSimulation* simulation = collider.Simulation();
  if (simulation == nullptr) return 0;
  const std::uint64_t revision = SceneRuntime::Current().LifecycleRevision();
  // The bits are recomputed once per lifecycle revision, however many contacts ask for them.
  if (!simulation->listenersKnown || simulation->listenersRevision != revision) {
    simulation->listenersKnown = true;
    simulation->listenersRevision = revision;
    simulation->listeners = ListenerCallbacks(SideOf(collider));
  }
  return simulation->listeners;
}

void ContactTracker::SendExits(const PairKey& key, const Announced& announced, const PairSide& first,
                               const PairSide& second) {
  if (key.trigger) {
    if (announced[0]) SendTriggerEvent(PairPhase::Exit, first, second);
    if (announced[1]) SendTriggerEvent(PairPhase::Exit, second, first);
  } else {
    if (announced[0]) SendCollisionEvent(PairPhase::Exit, first, second, {}, true);
    if (announced[1]) SendCollisionEvent(PairPhase::Exit, second, first, {}, false);
  }
}

// Takes the pairs out of pairs_ before any callback runs, so a callback that ends further pairs
// cannot disturb this loop, which works on its own copies.
void ContactTracker::EndPairsOf(Collider& collider, Rigidbody* formerBody) {
  const std::int64_t id = collider.InstanceId();
  std::vector<TrackedPair> ended;
  std::erase_if(pairs_, [&](const TrackedPair& pair) {
    const bool involved = pair.key.first == id || pair.key.second == id;
    if (involved) ended.push_back(pair);
    return involved;
  });
  // Tells PairOf that the slots of pending events no longer match.
  if (!ended.empty()) ++endings_;
  const PairSide leaving{&collider, formerBody};
  for (const TrackedPair& pair : ended) {
    const bool leavingIsFirst = pair.key.first == id;
    Collider* other = (leavingIsFirst ? pair.second : pair.first).Get();
    if (other == nullptr) continue;
    const PairSide staying = SideOf(*other);
    SendExits(pair.key, pair.announced, leavingIsFirst ? leaving : staying, leavingIsFirst ? staying : leaving);
  }
}

}  // namespace engine
