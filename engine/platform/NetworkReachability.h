#pragma once

#include <optional>

namespace engine {

// The device's own view of its network, without sending anything: whether some interface other
// than loopback is up and has an address. A network the device has may still not reach the
// internet; the game's reachability check confirms that with a probe. Tests decide the answer.
class NetworkReachability {
 public:
  static bool DeviceHasNetwork();

  // While it exists, DeviceHasNetwork() answers `hasNetwork`.
  class Override {
   public:
    explicit Override(bool hasNetwork);
    ~Override();
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    std::optional<bool> previous_;
  };
};

}  // namespace engine
