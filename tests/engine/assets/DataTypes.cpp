/*
 * Tells the engine's type registry how the test classes look in data. Each Describe pairs a JSON
 * name with a pointer to the member it sets or calls, and the IRONCOURSE_TYPE lines at the end
 * register the asset and component types with their base. Limits and Link have no such line; they
 * are described as records through the Turret and Beacon fields that hold them.
 */
#include "DataTypes.h"

#include "engine/assets/AssetCodecs.h"
#include "engine/core/Codec.h"
#include "engine/scene/SceneCodecs.h"

namespace asset_test {

// One list for the whole process, so a test that compares it clears it first.
std::vector<std::string>& Signal::Journal() {
  static std::vector<std::string> journal;
  return journal;
}

void Signal::Describe(engine::TypeBuilder<Signal>& type) {
  // total is not listed, so data cannot set it and it starts at 0.
  type.Field("_count", &Signal::_count).Field("_next", &Signal::_next).Field("_spawn", &Signal::_spawn);
  type.Method("Ping", &Signal::Ping).Method("Add", &Signal::Add);
}

void Gun::Describe(engine::TypeBuilder<Gun>& type) { type.Method("Fire", &Gun::Fire); }

void Limits::Describe(engine::TypeBuilder<Limits>& type) { type.Field("min", &Limits::min).Field("max", &Limits::max); }

void Turret::Describe(engine::TypeBuilder<Turret>& type) {
  type.Field("_speed", &Turret::_speed)
      .Field("_cell", &Turret::_cell)
      .Field("_limits", &Turret::_limits)
      .Field("_target", &Turret::_target)
      .Field("_gun", &Turret::_gun)
      .Field("_parts", &Turret::_parts)
      .Field("_signal", &Turret::_signal)
      .Field("_shell", &Turret::_shell)
      .Field("_onFire", &Turret::_onFire);
}

void Link::Describe(engine::TypeBuilder<Link>& type) {
  type.RequiredField("signal", &Link::signal).Field("weight", &Link::weight);
}

void Beacon::Describe(engine::TypeBuilder<Beacon>& type) {
  type.RequiredField("_signal", &Beacon::_signal)
      .RequiredField("_light", &Beacon::_light)
      .Field("_links", &Beacon::_links);
}

IRONCOURSE_TYPE(Signal, engine::SharedAsset);
IRONCOURSE_TYPE(Gun, engine::Component);
IRONCOURSE_TYPE(Turret, engine::Component);
IRONCOURSE_TYPE(Beacon, engine::Component);

}  // namespace asset_test
