#pragma once

namespace Brenvik {

// A system that spawns level content; Clear removes what it spawned (before a restart or continue).
class ISpawnable {
 public:
  virtual ~ISpawnable() = default;
  virtual void Clear() = 0;
};

}  // namespace Brenvik
