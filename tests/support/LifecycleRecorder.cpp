/*
 * Keeps the one journal that the recorders share, and registers their type with the engine.
 */
#include "support/LifecycleRecorder.h"

#include "engine/core/TypeRegistry.h"

namespace testing_support {

std::vector<std::string>& LifecycleRecorder::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

IRONCOURSE_TYPE(LifecycleRecorder, engine::Component);

}  // namespace testing_support
