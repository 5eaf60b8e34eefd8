#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"

namespace engine::ui {

// One character of a text without its tags, with where it starts in the text (in bytes) and the
// colour of the innermost colour tag around it.
struct StyledCharacter {
  char32_t code = 0;
  std::size_t byte = 0;
  std::optional<Color> color;
};

// The characters of UTF-8 text. With `rich`, "<color=#RRGGBB>" or "<color=#RRGGBBAA>" (quotes
// allowed round the value) up to "</color>" colours what is between them, and the tags are not
// characters; any other "<...>" is plain text. Carriage returns are dropped.
std::vector<StyledCharacter> ParseRichText(std::string_view text, bool rich);

}  // namespace engine::ui
