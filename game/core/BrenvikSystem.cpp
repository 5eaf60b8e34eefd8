#include "game/core/BrenvikSystem.h"

#include <string>

#include "game/core/Dispatcher.h"
#include "game/core/Log.h"

namespace Brenvik::Systems::Core {
namespace {

// Both lines go through the dispatcher, so they appear on the main thread at its next drain;
// without a dispatcher they are left out.
void QueueLine(std::string line) {
  if (Utility::Dispatcher::Instance() == nullptr) return;
  Utility::Dispatcher::RunOnMain([line = std::move(line)] { Utility::Log::Message(line); });
}

}  // namespace

void BrenvikSystem::Describe(engine::TypeBuilder<BrenvikSystem>& type) {
  type.Method("Initialize", &BrenvikSystem::Initialize).Method("Reset", &BrenvikSystem::Reset);
}

void BrenvikSystem::OnEnable() { onSystemInitialized.Add(this, &BrenvikSystem::MarkInitialized); }

void BrenvikSystem::OnDisable() { onSystemInitialized.Remove(this, &BrenvikSystem::MarkInitialized); }

void BrenvikSystem::Initialize() { QueueLine("<color=#0000FF> " + Name() + " </color> Initialization BEGIN!"); }

void BrenvikSystem::Reset() { _initialized = false; }

void BrenvikSystem::ReportInitialized() {
  if (onSystemInitialized.HasHandlers()) onSystemInitialized.Invoke();
}

void BrenvikSystem::MarkInitialized() {
  _initialized = true;
  QueueLine("<color=#00FF00> " + Name() + "</color> Initialization END!");
}

IRONCOURSE_TYPE(BrenvikSystem, engine::SharedAsset);

}  // namespace Brenvik::Systems::Core
