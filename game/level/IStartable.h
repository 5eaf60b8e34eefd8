#pragma once

namespace Brenvik {

// Something placed on a platform that its activator wakes.
class IStartable {
 public:
  virtual ~IStartable() = default;
  virtual void Activate() = 0;
};

}  // namespace Brenvik
