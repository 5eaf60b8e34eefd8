/*
 * Checks the text format of input recordings, which hold one JSON object per line: a header, frame
 * lines with rising numbers and an optional end line. One test writes lines with the library's own
 * functions and reads them back; the others feed hand-written text through ReadText and look at
 * the frame count or the error.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/platform/InputRecording.h"

namespace {

using namespace engine;

const std::string kHeader = R"({"input": "ironcourse", "version": 1, "screen": [540, 960]})";

// The name passed here is the one that error messages start with.
InputRecording::Contents ReadText(const std::string& text) {
  std::istringstream in(text);
  return InputRecording::Read(in, "in.rec");
}

TEST(InputRecording, FrameLinesWrittenAreReadBackAsTheyWere) {
  InputRecording::Frame frame;
  frame.frame = 12;
  frame.deltaTime = 0.02f;
  frame.input.pointers = {{3, PointerPhase::Down, {10.5f, 20.0f}, {0.0f, 0.0f}},
                          {3, PointerPhase::Move, {12.5f, 24.0f}, {2.0f, 4.0f}}};
  frame.input.keys = {{Key::Space, true}};
  frame.input.controller = ControllerState{true, {0.5f, -1.0f}, {0.0f, 0.25f}, 0.0f, 0.75f};
  // Only the number is set, so the line carries no "dt" and reading must fill in the default.
  InputRecording::Frame quiet;
  quiet.frame = 13;
  const std::string text = InputRecording::HeaderLine({540, 960}).dump() + "\n" +
                           InputRecording::FrameLine(frame).dump() + "\n" + InputRecording::FrameLine(quiet).dump() +
                           "\n" + InputRecording::EndLine(40).dump() + "\n";
  const InputRecording::Contents read = ReadText(text);
  EXPECT_EQ(read.header.screenWidth, 540);
  EXPECT_EQ(read.header.screenHeight, 960);
  ASSERT_EQ(read.frames.size(), 2u);
  EXPECT_EQ(read.frames[0].frame, 12);
  EXPECT_FLOAT_EQ(read.frames[0].deltaTime, 0.02f);
  EXPECT_EQ(read.frames[0].input.pointers, frame.input.pointers);
  EXPECT_EQ(read.frames[0].input.keys, frame.input.keys);
  EXPECT_EQ(read.frames[0].input.controller, frame.input.controller);
  EXPECT_FLOAT_EQ(read.frames[1].deltaTime, InputRecording::kDefaultFrameTime) << "no \"dt\": the default";
  // The end line counts the whole run: 40 frames, although the last one with a line of its own is
  // 13.
  EXPECT_EQ(read.frameCount, 40);
}

TEST(InputRecording, ARunCutOffBeforeItsEndLineLastsToItsLastFrameLine) {
  // Without an end line the count is taken from the last frame line, here 7, even though no lines
  // exist for the earlier frames.
  EXPECT_EQ(ReadText(kHeader + "\n{\"frame\": 7}\n").frameCount, 7);
}

TEST(InputRecording, BlankLinesArePassedOverBeforeTheHeaderToo) {
  EXPECT_EQ(ReadText("\n \n" + kHeader + "\n\n{\"frame\": 7}\n").frameCount, 7);
}

TEST(InputRecording, EachFaultOfTheFileIsRefusedNamingTheLine) {
  struct Fault {
    std::string text;
    std::string message;
  };
  const Fault faults[] = {
      {"", "in.rec: the recording is empty"},
      {"\n\n \n\t\n", "in.rec: the recording is empty"},
      {R"({"input": "other"})", "in.rec line 1: this is not a recording of the game's input"},
      {R"({"input": "ironcourse", "version": 9, "screen": [540, 960]})", "in.rec line 1: version 9 is not the one"},
      {kHeader + "\n{\"frame\": 3", "in.rec line 2: malformed JSON"},
      {kHeader + "\n[1, 2]", "in.rec line 2: each line must be one JSON object"},
      {kHeader + "\n{\"frame\": 3, \"dt\": 0}", "in.rec line 2: \"dt\" must be greater than 0"},
      {kHeader + "\n{\"frame\": 3}\n{\"frame\": 3}", "in.rec line 3: frame 3 comes after frame 3"},
      {kHeader + "\n{\"frame\": 3, \"pointers\": [{\"id\": 0, \"phase\": \"Hover\", \"x\": 1, \"y\": 1, \"dx\": 0, "
                 "\"dy\": 0}]}",
       "in.rec line 2: \"phase\" is not one of its names"},
      {kHeader + "\n{\"frame\": 3, \"keys\": [{\"key\": \"Space\"}]}", "in.rec line 2: \"down\" is missing"},
      {kHeader + "\n{\"frame\": 3, \"mouse\": 1}", "in.rec line 2: a frame line has no member \"mouse\""},
      {kHeader + "\n{\"frame\": 9}\n{\"frames\": 4}", "in.rec line 3: the end line counts fewer frames"},
      {kHeader + "\n{\"frames\": 4}\n{\"frame\": 9}", "in.rec line 3: nothing may follow the end line"},
  };
  for (const Fault& fault : faults) {
    try {
      ReadText(fault.text);
      // Reached only when reading did not throw, which is itself the failure.
      ADD_FAILURE() << "accepted: " << fault.text;
    } catch (const InputRecording::Error& error) {
      // Searches for the expected text, so the message may go on after it.
      EXPECT_NE(std::string(error.what()).find(fault.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
