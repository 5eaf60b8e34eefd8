#pragma once

// Small data classes used by the asset tests: a channel-like shared asset, a turret component
// with one field of every reference kind, and a beacon whose wiring is required.

#include <string>
#include <vector>

#include "engine/assets/PersistentCall.h"
#include "engine/assets/SharedAsset.h"
#include "engine/assets/Template.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace asset_test {

class Signal : public engine::SharedAsset {
 public:
  static std::vector<std::string>& Journal();
  static void Describe(engine::TypeBuilder<Signal>& type);

  void OnEnable() override { Journal().push_back("enable " + Name()); }
  void OnDisable() override { Journal().push_back("disable " + Name()); }
  void Ping() { Journal().push_back("ping " + Name()); }
  void Add(int amount) { total += amount; }

  int total = 0;
  int _count = 0;
  Signal* _next = nullptr;
  const engine::Template* _spawn = nullptr;
};

class Gun : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Gun>& type);
  void Fire() { ++shots; }
  int shots = 0;
};

struct Limits {
  static void Describe(engine::TypeBuilder<Limits>& type);
  float min = 0.0f;
  float max = 1.0f;
};

class Turret : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Turret>& type);
  float _speed = 1.0f;
  engine::Vec2Int _cell{0};
  Limits _limits;
  engine::Ref<engine::Transform> _target;
  engine::Ref<Gun> _gun;
  std::vector<engine::Ref<engine::SceneObject>> _parts;
  Signal* _signal = nullptr;
  const engine::Template* _shell = nullptr;
  engine::PersistentCallList _onFire;
};

// One wired link of a beacon: its signal is required.
struct Link {
  static void Describe(engine::TypeBuilder<Link>& type);
  Signal* signal = nullptr;
  int weight = 0;
};

class Beacon : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Beacon>& type);
  Signal* _signal = nullptr;
  engine::Ref<engine::SceneObject> _light;
  std::vector<Link> _links;
};

}  // namespace asset_test
