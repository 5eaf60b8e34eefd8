#pragma once

#include "engine/assets/SharedAsset.h"
#include "engine/core/Multicast.h"
#include "engine/core/TypeRegistry.h"

namespace Brenvik::Systems::Core {

// A long-lived service brought up by a systems handler. Initialize starts its work; the system
// reports completion by running onSystemInitialized, at the end of Initialize or later.
class BrenvikSystem : public engine::SharedAsset {
 public:
  static void Describe(engine::TypeBuilder<BrenvikSystem>& type);

  engine::Multicast<> onSystemInitialized;

  void OnEnable() override;
  void OnDisable() override;
  // The base queues the begin line on the dispatcher; systems call it first.
  virtual void Initialize();
  bool IsInitialized() const { return _initialized; }
  virtual void Reset();

 protected:
  BrenvikSystem() = default;
  // Runs onSystemInitialized when it has handlers.
  void ReportInitialized();

  bool _initialized = false;

 private:
  void MarkInitialized();
};

}  // namespace Brenvik::Systems::Core
