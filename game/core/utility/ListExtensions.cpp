/*
 * Defines the single mutex shared by all GetAndRemoveFirst instantiations, created on first use.
 */
#include "game/core/utility/ListExtensions.h"

namespace Brenvik::Systems::Utility {

std::mutex& ListExtensions::ListLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace Brenvik::Systems::Utility
