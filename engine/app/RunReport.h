#pragma once

#include <string>

#include "engine/app/StateHash.h"
#include "engine/core/Json.h"

namespace engine {

// What --report writes when a run ends (docs/run-report.md): members in the order they were set,
// then "stateHash". The engine sets the run's members and hashes the frame count and the scene
// objects; the game hook adds its members (one Set each) and hashes its own state.
class RunReport {
 public:
  // Adds a member; one of the same name is replaced in its place.
  void Set(const std::string& name, Json value) { members_[name] = std::move(value); }
  const Json& Members() const { return members_; }
  // What the stateHash member covers.
  StateHash& Hash() { return hash_; }

  // The members and the state hash.
  Json ToJson() const;

 private:
  Json members_ = Json::object();
  StateHash hash_;
};

// The process's peak resident memory so far, in megabytes (MiB), to a tenth.
double PeakResidentMegabytes();

}  // namespace engine
