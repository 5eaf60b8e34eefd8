/*
 * Answers whether the device has a network by walking the system's interface list until one entry
 * qualifies, unless an Override has set the answer. A failure to get the list counts as no
 * network.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

std::optional<bool>& Overridden() {
  static std::optional<bool> answer;
  return answer;
}

bool IsNetworkAddress(const ifaddrs& entry) {
  // Entries may come without an address, so this test precedes the reading of the family.
  if (entry.ifa_addr == nullptr) return false;
  const int family = entry.ifa_addr->sa_family;
  if (family != AF_INET && family != AF_INET6) return false;
  return (entry.ifa_flags & IFF_UP) != 0 && (entry.ifa_flags & IFF_LOOPBACK) == 0;
}

}  // namespace

bool NetworkReachability::DeviceHasNetwork() {
  if (Overridden()) return *Overridden();
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next)
    found = IsNetworkAddress(*entry);
  ::freeifaddrs(list);
  return found;
}

NetworkReachability::Override::Override(bool hasNetwork) : previous_(Overridden()) { Overridden() = hasNetwork; }

// Restores what was in force before, so nested overrides have to end in reverse order.
NetworkReachability::Override::~Override() { Overridden() = previous_; }

}  // namespace engine
