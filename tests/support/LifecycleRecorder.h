#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace testing_support {

// A component that writes every lifecycle callback it receives to one shared journal as
// "<object name>.<callback>", so tests can compare the order with what they expect.
class LifecycleRecorder : public engine::Component {
 public:
  static std::vector<std::string>& Journal();

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  void Note(const char* callback) { Journal().push_back(Name() + "." + callback); }
};

}  // namespace testing_support
