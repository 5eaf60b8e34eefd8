#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brenvik {

// One member of a save file's outer object: its name and the raw text of its value.
struct SaveFileMember {
  std::string name;
  std::string_view value;
};

// The members of a save file's outer object, found without reading their values: strings are
// skipped by their escapes and nested brackets by matching them, so a value the JSON reader refuses
// (a number beyond a double, nesting past its limit) spoils only its own member. Used when the file
// as a whole cannot be read, to keep what can be. No value when the text is not one object of named
// members with nothing after it.
std::optional<std::vector<SaveFileMember>> SplitSaveFileMembers(std::string_view text);

}  // namespace Brenvik
