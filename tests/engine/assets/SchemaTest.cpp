/*
 * Builds the schema of the registered types and compares chosen entries with what the Describe
 * functions in DataTypes.cpp declare. Named picks an entry by name from the "types" or "records"
 * list, and the test compares its fields or methods as JSON. Array order counts in that
 * comparison, so reordering the calls in a Describe changes the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTypes.h"
#include "engine/assets/Schema.h"

namespace {

using engine::Json;

const Json& Named(const Json& list, const std::string& name) {
  for (const Json& entry : list) {
    if (entry["name"] == name) return entry;
  }
  // Static because the function returns a reference, which must stay valid after the call.
  static const Json kNothing;
  ADD_FAILURE() << "the schema has no " << name;
  return kNothing;
}

TEST(Schema, ListsEveryTypeWithItsFieldsTheirKindsAndWhetherTheyAreRequired) {
  const Json schema = engine::BuildSchema();
  EXPECT_EQ(engine::ParseJson(schema.dump(), "schema"), schema) << "the text is valid JSON";

  const Json& turret = Named(schema["types"], "Turret");
  EXPECT_EQ(turret["kind"], "component");
  EXPECT_EQ(turret["base"], "Component");
  EXPECT_EQ(turret["creatable"], true);
  const Json expected = Json::parse(R"([
      {"name": "_speed", "type": "number", "required": false},
      {"name": "_cell", "type": "vector2int", "required": false},
      {"name": "_limits", "type": {"record": "asset_test::Limits"}, "required": false},
      {"name": "_target", "type": {"path": "Transform"}, "required": false},
      {"name": "_gun", "type": {"path": "Gun"}, "required": false},
      {"name": "_parts", "type": {"list": {"path": "scene object"}}, "required": false},
      {"name": "_signal", "type": {"asset": "Signal"}, "required": false},
      {"name": "_shell", "type": "template", "required": false},
      {"name": "_onFire", "type": "calls", "required": false}])");
  EXPECT_EQ(turret["fields"], expected);

  EXPECT_EQ(Named(schema["types"], "Beacon")["fields"][0],
            Json::parse(R"({"name": "_signal", "type": {"asset": "Signal"}, "required": true})"));
  // Methods keep the order of Signal::Describe: Ping is 0 and Add is 1.
  EXPECT_EQ(Named(schema["types"], "Signal")["methods"][1],
            Json::parse(R"({"name": "Add", "argument": "an integer"})"));
  // Link is reached through Beacon's _links and is listed under its qualified name.
  EXPECT_EQ(Named(schema["records"], "asset_test::Link")["fields"][0],
            Json::parse(R"({"name": "signal", "type": {"asset": "Signal"}, "required": true})"))
      << "records met only inside fields are listed too";
}

}  // namespace
