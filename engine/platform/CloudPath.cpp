/*
 * Builds cloud paths out of checked names and percent-encodes text for addresses. Of and Child
 * both add names through Append, the one place that checks them, so a path that exists holds only
 * allowed names. Text and UrlPath rely on that and join the names without looking at them again.
 */
#include "engine/platform/CloudPath.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool CloudPath::IsValidName(std::string_view name) {
  // all_of is true for an empty range, so the empty name needs its own test.
  return !name.empty() && name.size() <= kMaxNameLength && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

CloudPath CloudPath::Of(std::initializer_list<std::string_view> names) {
  CloudPath path;
  for (std::string_view name : names) path.Append(name);
  // An empty list never reaches the check in Append, so it is refused here.
  if (path.names_.empty()) throw std::invalid_argument("a cloud path needs at least one name");
  return path;
}

CloudPath CloudPath::Child(std::string_view name) const {
  CloudPath path = *this;
  path.Append(name);
  return path;
}

void CloudPath::Append(std::string_view name) {
  // Checked before storing, so a throw leaves names_ unchanged. The position counts from 1: with
  // two names stored, a bad one is reported as number 3.
  if (!IsValidName(name)) {
    // The name may be anything a server sent: its length and bytes are not repeated.
    throw std::invalid_argument("a cloud path name must be 1 to 128 of A-Z, a-z, 0-9, _ and - (" +
                                std::to_string(names_.size() + 1) + ". name)");
  }
  names_.emplace_back(name);
}

std::string CloudPath::Text() const {
  std::string text;
  // An empty text marks the first name only because no name can be empty.
  for (const std::string& name : names_) text += (text.empty() ? "" : "/") + name;
  return text;
}

std::string CloudPath::UrlPath() const {
  std::string text;
  for (const std::string& name : names_) text += (text.empty() ? "" : "/") + UrlEncode(name);
  return text;
}

std::string UrlEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (const char c : text) {
    if (IsNameCharacter(c) || c == '.' || c == '~') {
      encoded += c;
    } else {
      // Bytes from 0x80 up may be negative as char and would index outside kHex; as unsigned, 0xE9
      // becomes "%E9".
      const auto byte = static_cast<unsigned char>(c);
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 0x0F];
    }
  }
  return encoded;
}

}  // namespace engine
