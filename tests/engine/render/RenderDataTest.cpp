/*
 * Checks how JSON data becomes textures, materials, scene render settings and mesh renderers. Most
 * tests load the shared entries in kLooks and then read the objects back by name, while the
 * failing ones go through FirstError and compare part of the message. RenderSettings is read as
 * global state: a scene's "render" section writes to it, and it carries over to a scene without
 * one.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/ObjectLifetime.h"
#include "support/TestWorld.h"

namespace {

using engine::Color;
using engine::Material;
using engine::RenderSettings;
using testing_support::TestData;
using testing_support::TestWorld;

// Tyres refers to Dots by name, so the entries belong together. Colours appear in the accepted
// spellings used here: hex with or without alpha, and arrays of three or four numbers.
constexpr const char* kLooks = R"([
  {"name": "Dots", "type": "Texture", "generator": "Checker", "width": 4, "height": 4, "cells": 2,
   "color": "#FF0000", "colorB": "#0000FF"},
  {"name": "Day", "type": "Material", "shader": "Sky",
   "properties": {"_TopColor": "#0000FF", "_HorizonColor": [1, 1, 1], "_BottomColor": [0, 0.5, 0, 1]}},
  {"name": "Tyres", "type": "Material", "shader": "Lit", "blend": "Alpha",
   "properties": {"_BaseColor": "#20202080", "_MainTex": "Dots", "Progress": 1.5},
   "mainTextureScale": [1, 4], "mainTextureOffset": [0, 0.25]}
])";

// Gives the first load error, or an empty string if the data loaded. Searching the empty string
// finds nothing, so a test that expects a problem also fails when none was reported.
std::string FirstError(TestWorld& world, const TestData& data) {
  const std::vector<engine::DataError> errors = world.TryLoad(data);
  return errors.empty() ? std::string() : errors.front().what();
}

TEST(RenderData, MaterialsReadTheirShaderAndProperties) {
  TestWorld world;
  world.Load(TestData().Shared("shared/looks.json", kLooks)).Start();
  const auto* tyres = world.Assets().Find<Material>("Tyres");
  const auto* dots = world.Assets().Find<engine::Texture>("Dots");
  ASSERT_NE(tyres, nullptr);
  EXPECT_EQ(tyres->ShaderKind(), engine::ShaderType::Lit);
  EXPECT_EQ(tyres->Blend(), engine::BlendMode::Alpha);
  // The last two hex digits of #20202080 are the alpha: 0x80 is 128 out of 255.
  EXPECT_NEAR(tyres->BaseColor().a, 128.0f / 255.0f, 1e-6f);
  // The data sets "_MainTex", and the texture comes back as the very object stored under "Dots",
  // not a copy.
  EXPECT_EQ(tyres->MainTexture(), dots);
  EXPECT_EQ(tyres->GetFloat("Progress"), 1.5f);
  EXPECT_EQ(tyres->MainTextureScale(), engine::Vec2(1.0f, 4.0f));
  EXPECT_EQ(tyres->MainTextureOffset(), engine::Vec2(0.0f, 0.25f));
  // The checker starts with its first colour in the lower-left corner.
  EXPECT_EQ(dots->GetPixel(0, 0), Color(1.0f, 0.0f, 0.0f));
  // Two cells over 4 pixels make each cell 2 pixels wide, so x = 2 is in the next cell and has the
  // second colour. At (2, 2) both axes have moved on by one cell, which gives the first colour
  // again.
  EXPECT_EQ(dots->GetPixel(2, 0), Color(0.0f, 0.0f, 1.0f));
  EXPECT_EQ(dots->GetPixel(2, 2), Color(1.0f, 0.0f, 0.0f));
}

TEST(RenderData, BrokenMaterialsAreReportedByName) {
  struct Case {
    const char* entry;
    const char* problem;
  };
  // One row for each kind of mistake: an unknown shader, a reference to a missing texture and a
  // malformed colour. The problem is just a fragment of the message, so the wording around it may
  // change.
  const Case cases[] = {
      {R"({"name": "M", "type": "Material", "shader": "Glass"})", "is not one of Lit, Unlit"},
      {R"({"name": "M", "type": "Material", "properties": {"_BaseMap": "Nowhere"}})", "there is no texture \"Nowhere\""},
      {R"({"name": "M", "type": "Material", "properties": {"_BaseColor": "#12"}})", "expected a colour"},
  };
  for (const Case& c : cases) {
    // A new world for each row keeps the entries, which are all named "M", from meeting each
    // other.
    TestWorld world;
    const std::string error = FirstError(world, TestData().Shared("shared/bad.json", std::string("[") + c.entry + "]"));
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

TEST(RenderData, TheSceneSectionSetsSkyFogAndAmbient) {
  TestWorld world;
  world
      .Load(TestData()
                .Shared("shared/looks.json", kLooks)
                .Scene("Plain", R"({"objects": []})")
                .Scene("Foggy", R"({"render": {"sky": "Day", "ambient": "#404040",
                                    "fog": {"enabled": true, "color": "#C0C0C0", "mode": "Exponential",
                                            "density": 0.05}}, "objects": []})"))
      .Start(1);
  // Start(1) opened the second scene, Foggy, as scenes are numbered from 0 in the order they were
  // added.
  EXPECT_EQ(RenderSettings::Skybox(), world.Assets().Find<Material>("Day"));
  EXPECT_TRUE(RenderSettings::Fog().enabled);
  EXPECT_EQ(RenderSettings::Fog().mode, engine::FogMode::Exponential);
  EXPECT_EQ(RenderSettings::Fog().density, 0.05f);
  // Hex 40 is 64, so each channel of the ambient colour is 64 / 255, about 0.25.
  EXPECT_NEAR(RenderSettings::AmbientLight().r, 64.0f / 255.0f, 1e-6f);

  // The game changes the fog's colour at run time; the rest of the fog stays.
  RenderSettings::SetFogColor(Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(RenderSettings::FogColor(), Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(RenderSettings::Fog().mode, engine::FogMode::Exponential);

  // A scene without the section keeps what is in force.
  world.Scenes().LoadSceneNow(0);
  EXPECT_EQ(RenderSettings::Skybox(), world.Assets().Find<Material>("Day"));
}

TEST(RenderData, TheSkyMustUseTheSkyShader) {
  TestWorld world;
  // Tyres is a valid material but uses the Lit shader, so the error can come only from its role as
  // the sky.
  const std::string error = FirstError(
      world, TestData().Shared("shared/looks.json", kLooks).Scene("S", R"({"render": {"sky": "Tyres"}})"));
  EXPECT_NE(error.find("does not use the Sky shader"), std::string::npos) << error;
  // The message must also name the scene's file, since that is where the wrong reference has to be
  // corrected.
  EXPECT_NE(error.find("scenes/S.json"), std::string::npos) << error;
}

TEST(RenderData, RenderersNameTheirMeshAndMaterial) {
  TestWorld world;
  world
      .Load(TestData()
                .Shared("shared/looks.json", kLooks)
                .Scene("S", R"({"objects": [{"name": "Wheel", "components": [
                                 {"type": "MeshRenderer", "mesh": "Cylinder", "material": "Tyres"}]}]})"))
      .Start();
  const auto* wheel = engine::FindObjectOfType<engine::MeshRenderer>();
  ASSERT_NE(wheel, nullptr);
  // Cylinder isn't among the shared entries: the name resolves to the built-in primitive.
  EXPECT_EQ(wheel->GetMesh()->Name(), "Cylinder");
  EXPECT_EQ(wheel->SharedMaterial(), world.Assets().Find<Material>("Tyres"));
}

}  // namespace
