/*
 * Routes answers and user changes through the web request pump, guarded by a weak reference to the
 * backend.
 */
#include "engine/platform/CloudBackend.h"

#include <stdexcept>

#include "engine/platform/WebRequestModule.h"

namespace engine {

CloudBackend::CloudBackend() = default;

CloudBackend::~CloudBackend() = default;

void CloudBackend::ChangeUser(std::optional<CloudUser> user) {
  if (user == user_) return;
  user_ = std::move(user);
  // The user changes at once but handlers run later, so after two quick changes both announcements
  // see the latest user.
  Defer([this] { authStateChanged.Invoke(); });
}

void CloudBackend::Answer(CloudCallback done, CloudResult result) {
  if (!done) return;
  Defer([done = std::move(done), result = std::move(result)] { done(result); });
}

void CloudBackend::Defer(std::function<void()> work) {
  WebRequestModule* pump = WebRequestModule::Current();
  if (pump == nullptr) throw std::logic_error("the cloud services need a running world");
  pump->Defer([alive = std::weak_ptr<bool>(alive_), work = std::move(work)] {
    // Checked before the work runs, because the work may use `this`.
    if (!alive.expired()) work();
  });
}

}  // namespace engine
