#pragma once

#include <string>

#include "engine/core/Multicast.h"
#include "engine/schedule/Routine.h"
#include "engine/schedule/RoutineHandle.h"
#include "game/core/BrenvikSystem.h"

namespace Tumbix3D::Reachability {

// Keeps the game's belief that the internet can be reached: every `_checkInterval` seconds of game
// time it asks the device for a network, and when there is one, confirms it by fetching `_link`
// (up to `_retryAttempts` attempts, `_recheckWait` seconds apart, each limited to `_timeout`
// seconds). `hasInternet` turns true only after a fetch that succeeded, false at once when the
// device has no network, and false after a probe whose every attempt failed. The loop runs as a
// routine on the dispatcher's scene object; initialising again replaces it.
class InternetReachability : public Brenvik::Systems::Core::BrenvikSystem {
 public:
  static void Describe(engine::TypeBuilder<InternetReachability>& type);

  void OnLoaded(engine::ReadContext& context, const std::filesystem::path& dataFolder) override;
  void Initialize() override;

  bool hasInternet = false;
  // Announced with the belief after each change, and at every poll that finds no network.
  engine::Multicast<bool> OnInternetConnectionChanged;

 private:
  engine::Routine PollLoop();
  engine::Routine Probe();
  engine::Routine Attempt(bool& ok);
  void OnProbeCompleted(bool result);
  void Believe(bool online, const std::string& reason);
  // The end of initialisation is reported once per initialisation, not at every poll.
  void ReportReady();
  engine::RoutineHandle StartOnDispatcher(engine::Routine routine);

  float _checkInterval = 3.0f;
  float _recheckWait = 0.01f;
  int _retryAttempts = 3;
  std::string _link;
  float _timeout = 10.0f;

  engine::RoutineHandle pollLoop_;
  engine::RoutineHandle probe_;
  std::string lastFailure_;
  bool beliefLogged_ = false;
};

}  // namespace Tumbix3D::Reachability
