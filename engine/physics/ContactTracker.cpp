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

namespace engine {
namespace {

PairSide SideOf(Collider& collider) { return {&collider, collider.AttachedRigidbody()}; }

void WakeBodyOf(const Collider& collider) {
  if (Rigidbody* body = collider.AttachedRigidbody()) body->WakeUp();
}

bool HasMoved(const Collider& collider) { return collider.Simulation() != nullptr && collider.Simulation()->moved; }

}  // namespace

void ContactTracker::Update(btDispatcher& dispatcher) {
  Gather(dispatcher);
  Merge();
}

void ContactTracker::Gather(btDispatcher& dispatcher) {
  samples_.clear();
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    const bool trigger = IsTriggerObject(a) || IsTriggerObject(b);
    for (int k = 0; k < manifold.getNumContacts(); ++k) {
      const btManifoldPoint& point = manifold.getContactPoint(k);
      if (trigger && point.getDistance() > 0.0f) continue;
      Collider* first = LinkedCollider(a, point.m_index0);
      Collider* second = LinkedCollider(b, point.m_index1);
      if (first == nullptr || second == nullptr) continue;
      // Bullet's normal points from b towards a.
      Vec3 normal = FromBullet(point.m_normalWorldOnB);
      if (second->InstanceId() < first->InstanceId()) {
        std::swap(first, second);
        normal = -normal;
      }
      const Vec3 midpoint = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      samples_.push_back({{first->InstanceId(), second->InstanceId(), trigger}, first, second,
                          {midpoint, normal, point.getDistance()}});
    }
  }
  std::stable_sort(samples_.begin(), samples_.end(), [](const Sample& l, const Sample& r) {
    if (l.key != r.key) return l.key < r.key;
    return l.contact.separation < r.contact.separation;
  });
  contacts_.clear();
  for (const Sample& sample : samples_) contacts_.push_back(sample.contact);
}

void ContactTracker::Merge() {
  nextPairs_.clear();
  events_.clear();
  std::size_t held = 0;
  std::size_t seen = 0;
  while (held < pairs_.size() || seen < samples_.size()) {
    if (seen == samples_.size() || (held < pairs_.size() && pairs_[held].key < samples_[seen].key)) {
      const TrackedPair& ended = pairs_[held++];
      events_.push_back({PairPhase::Exit, ended.key, ended.first, ended.second, 0, 0, ended.announced});
      continue;
    }
    std::size_t end = seen;
    while (end < samples_.size() && samples_[end].key == samples_[seen].key) ++end;
    const Sample& sample = samples_[seen];
    if (held == pairs_.size() || sample.key < pairs_[held].key) {
      nextPairs_.push_back({sample.key, sample.first, sample.second});
      events_.push_back({PairPhase::Enter, sample.key, sample.first, sample.second, seen, end});
    } else {
      nextPairs_.push_back(pairs_[held++]);
      events_.push_back({PairPhase::Stay, sample.key, sample.first, sample.second, seen, end});
    }
    seen = end;
  }
  pairs_.swap(nextPairs_);
}

ContactTracker::TrackedPair* ContactTracker::Find(const PairKey& key) {
  const auto found = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                      [](const TrackedPair& pair, const PairKey& wanted) { return pair.key < wanted; });
  return found != pairs_.end() && found->key == key ? &*found : nullptr;
}

void ContactTracker::Deliver() {
  for (const Event& event : events_) {
    Collider* first = event.first.Get();
    Collider* second = event.second.Get();
    if (first == nullptr || second == nullptr) continue;
    if (event.phase == PairPhase::Exit) {
      SendExits(event.key, event.announced, SideOf(*first), SideOf(*second));
      continue;
    }
    for (const std::size_t side : {0u, 1u}) {
      TrackedPair* pair = Find(event.key);
      if (pair == nullptr) break;
      pair->announced[side] = true;
      const bool firstSide = side == 0;
      Send(event, firstSide, SideOf(firstSide ? *first : *second), SideOf(firstSide ? *second : *first));
    }
  }
}

void ContactTracker::Send(const Event& event, bool firstSide, const PairSide& self, const PairSide& other) const {
  if (event.key.trigger) {
    SendTriggerEvent(event.phase, self, other);
    return;
  }
  const std::span<const ContactSample> contacts(contacts_.data() + event.begin, event.end - event.begin);
  SendCollisionEvent(event.phase, self, other, contacts, firstSide);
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

void ContactTracker::EndPairsOf(Collider& collider, Rigidbody* formerBody) {
  const std::int64_t id = collider.InstanceId();
  std::vector<TrackedPair> ended;
  std::erase_if(pairs_, [&](const TrackedPair& pair) {
    const bool involved = pair.key.first == id || pair.key.second == id;
    if (involved) ended.push_back(pair);
    return involved;
  });
  const PairSide leaving{&collider, formerBody};
  for (const TrackedPair& pair : ended) {
    if (Collider* other = (pair.key.first == id ? pair.second : pair.first).Get()) WakeBodyOf(*other);
  }
  for (const TrackedPair& pair : ended) {
    const bool leavingIsFirst = pair.key.first == id;
    Collider* other = (leavingIsFirst ? pair.second : pair.first).Get();
    if (other == nullptr) continue;
    const PairSide staying = SideOf(*other);
    SendExits(pair.key, pair.announced, leavingIsFirst ? leaving : staying, leavingIsFirst ? staying : leaving);
  }
}

void ContactTracker::WakeBodiesTouchingMoved() {
  for (const TrackedPair& pair : pairs_) {
    Collider* first = pair.first.Get();
    Collider* second = pair.second.Get();
    if (first == nullptr || second == nullptr) continue;
    if (HasMoved(*first)) WakeBodyOf(*second);
    if (HasMoved(*second)) WakeBodyOf(*first);
  }
}

}  // namespace engine
