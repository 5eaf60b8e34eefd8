#pragma once

#include <string_view>
#include <vector>

namespace engine {

// A note of a sequence: when it starts and how long it is held, in tokens of the sequence, and
// the pitches sounding together (one, or several for a chord).
struct SequencedNote {
  int startStep = 0;
  int steps = 1;
  std::vector<float> frequencies;
};

// Reads a sequence written as tokens separated by spaces, one token per step:
//   "C4", "F#3", "Bb2"  a note (A4 = 440 Hz, equal temperament);
//   "C4+E4+G4"          a chord;
//   "x"                 a hit at `hitFrequency` (drums, noise);
//   "_"                 holds the note before one step longer;
//   "-"                 a rest;   "|" is ignored (bar lines, for the reader).
// Throws std::invalid_argument naming a token that is none of these.
std::vector<SequencedNote> ParseNoteSequence(std::string_view text, float hitFrequency);
// The number of steps the sequence spans (notes, holds and rests).
int SequenceSteps(std::string_view text);
// Frequency in Hz of a note name such as "A4" or "C#3"; throws std::invalid_argument otherwise.
float NoteFrequency(std::string_view name);

}  // namespace engine
