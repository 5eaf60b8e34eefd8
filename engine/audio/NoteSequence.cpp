/*
 * Turns sequence text into timed notes with frequencies. Tokens cuts the text into steps, which
 * ParseNoteSequence walks while it starts, lengthens or ends notes; ChordFrequencies and
 * NoteFrequency turn a token into pitches. SequenceSteps counts the same tokens without checking
 * them, so a malformed name only shows when the text is parsed.
 */
#include "engine/audio/NoteSequence.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t begin = text.find_first_not_of(" \t\n", position);
    if (begin == std::string_view::npos) break;
    // The last token may have no separator after it; npos is then capped to the text's size.
    const std::size_t end = std::min(text.find_first_of(" \t\n", begin), text.size());
    if (const std::string_view token = text.substr(begin, end - begin); token != "|") tokens.push_back(token);
    position = end;
  }
  return tokens;
}

int Semitone(char letter) {
  switch (letter) {
    case 'C':
      return 0;
    case 'D':
      return 2;
    case 'E':
      return 4;
    case 'F':
      return 5;
    case 'G':
      return 7;
    case 'A':
      return 9;
    case 'B':
      return 11;
    default:
      return -1;
  }
}

std::invalid_argument BadNote(std::string_view name) {
  return std::invalid_argument("\"" + std::string(name) + "\" is not a note (such as C4, F#3, Bb2), x, _, - or |");
}

std::vector<float> ChordFrequencies(std::string_view token, float hitFrequency) {
  if (token == "x") return {hitFrequency};
  std::vector<float> frequencies;
  std::size_t begin = 0;
  // Running on to begin == size catches a trailing '+': "C4+" yields an empty last name, which
  // NoteFrequency rejects.
  while (begin <= token.size()) {
    const std::size_t end = std::min(token.find('+', begin), token.size());
    frequencies.push_back(NoteFrequency(token.substr(begin, end - begin)));
    begin = end + 1;
  }
  return frequencies;
}

}  // namespace

float NoteFrequency(std::string_view name) {
  if (name.size() < 2 || Semitone(name[0]) < 0) throw BadNote(name);
  int semitone = Semitone(name[0]);
  std::size_t index = 1;
  if (name[index] == '#' || name[index] == 'b') {
    semitone += name[index] == '#' ? 1 : -1;
    ++index;
  }
  const std::string_view octaveText = name.substr(index);
  const bool negative = !octaveText.empty() && octaveText[0] == '-';
  // Exactly one digit after an optional minus, so C10 is refused.
  if (octaveText.size() != (negative ? 2u : 1u) || !std::isdigit(static_cast<unsigned char>(octaveText.back()))) {
    throw BadNote(name);
  }
  const int octave = (octaveText.back() - '0') * (negative ? -1 : 1);
  // A4 is 12 * 5 + 9 = 69, which gives 440 Hz. An accidental may cross the octave: Cb4 becomes 59,
  // the same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::vector<SequencedNote> ParseNoteSequence(std::string_view text, float hitFrequency) {
  std::vector<SequencedNote> notes;
  bool holding = false;
  int step = 0;
  for (const std::string_view token : Tokens(text)) {
    if (token == "_") {
      // After a rest or at the start there is no note to lengthen, yet the step counts. "C4 _ -
      // E4" gives C4 at step 0 for 2 steps and E4 at step 3.
      if (holding) ++notes.back().steps;
    } else if (token == "-") {
      holding = false;
    } else {
      notes.push_back({step, 1, ChordFrequencies(token, hitFrequency)});
      holding = true;
    }
    ++step;
  }
  return notes;
}

int SequenceSteps(std::string_view text) { return static_cast<int>(Tokens(text).size()); }

}  // namespace engine
