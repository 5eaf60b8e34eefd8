#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Multicast.h"
#include "engine/platform/CloudPath.h"

namespace engine {

// A player of the cloud services: signed in anonymously, known by an id that is a valid name of
// a cloud path (CloudPath::IsValidName).
struct CloudUser {
  std::string id;
  std::string displayName;

  bool operator==(const CloudUser&) const = default;
};

enum class CloudOutcome {
  Done,
  // Kept in the outbox until the service can be reached; it is sent then, also by a later run.
  Queued,
  Failed,
  Cancelled,
};

struct CloudResult {
  CloudOutcome outcome = CloudOutcome::Done;
  std::string error;  // for Failed
};

using CloudCallback = std::function<void(const CloudResult&)>;

// The cloud services of the game behind one interface: anonymous sign-in with a signed-in user
// that persists between runs, a document store (set replaces a document, add makes one with an id
// of the store's choosing) and analytics events. Two backends: the embedded one works offline on
// files and a database in the data directory; the HTTP one speaks the REST protocol of
// docs/services.md to a configured address and keeps what it cannot send in an outbox.
//
// Answers come on the main thread at the earliest in the next frame's web request pump, never
// inside the call that asked, and not at all once the backend is gone. Main thread only.
class CloudBackend {
 public:
  virtual ~CloudBackend();
  CloudBackend(const CloudBackend&) = delete;
  CloudBackend& operator=(const CloudBackend&) = delete;

  // Runs when the signed-in user changes (a new user signed in, the user signed out); a sign-in
  // that finds the same user again changes nothing and announces nothing.
  Multicast<> authStateChanged;

  // The signed-in user, also one kept from an earlier run; nothing when nobody is signed in.
  const std::optional<CloudUser>& CurrentUser() const { return user_; }
  // Signs in as the anonymous player of this installation: the same user as before, if any.
  virtual void SignInAnonymously(CloudCallback done) = 0;
  virtual void SignOut() = 0;

  // `path` names a document, `collection` a collection ("users/<id>/logs").
  virtual void SetDocument(const CloudPath& path, const Json& document, CloudCallback done) = 0;
  virtual void AddDocument(const CloudPath& collection, const Json& document, CloudCallback done) = 0;

  // Events are dropped while collection is off; it is on from the start.
  void SetAnalyticsCollectionEnabled(bool enabled) { analyticsEnabled_ = enabled; }
  bool AnalyticsCollectionEnabled() const { return analyticsEnabled_; }
  virtual void LogEvent(const std::string& name, const Json& parameters) = 0;

  // Whether the service lies across the network (the game then asks its reachability first).
  virtual bool NeedsNetwork() const = 0;
  // The game's belief that the service can be reached; queued requests go out when it turns true.
  virtual void SetReachable(bool /*reachable*/) {}
  // Sends what is queued, if it can be sent now.
  virtual void RetryQueued() {}

 protected:
  CloudBackend();
  // Takes the user kept from an earlier run, without announcing it.
  void RestoreUser(std::optional<CloudUser> user) { user_ = std::move(user); }
  // Announces the change at the next pump, when it is one.
  void ChangeUser(std::optional<CloudUser> user);
  // Runs `done` with `result` at the next pump (unless the backend is gone by then).
  void Answer(CloudCallback done, CloudResult result);

 private:
  void Defer(std::function<void()> work);

  std::optional<CloudUser> user_;
  bool analyticsEnabled_ = true;
  // Deferred work holds it weakly: work for a backend that is gone is dropped.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine
