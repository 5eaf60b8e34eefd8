#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Where a document or a collection of documents lives in the cloud store: names joined by "/"
// ("users/<user id>", "users/<user id>/logs"). Every name is 1 to 128 of A-Z, a-z, 0-9, "_" and
// "-", so a name that comes from outside (a user id a server sent) can neither climb out of its
// place ("..", "/") nor change the meaning of an address or a query.
class CloudPath {
 public:
  static constexpr std::size_t kMaxNameLength = 128;

  // Throws std::invalid_argument naming the first name that is not allowed.
  static CloudPath Of(std::initializer_list<std::string_view> names);
  static bool IsValidName(std::string_view name);

  CloudPath Child(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }
  // "users/abc/logs".
  std::string Text() const;
  // The same, every name percent-encoded, for the path of an address.
  std::string UrlPath() const;

 private:
  CloudPath() = default;
  void Append(std::string_view name);

  std::vector<std::string> names_;
};

// Percent-encodes everything but the unreserved characters of an address (A-Z a-z 0-9 - . _ ~).
std::string UrlEncode(std::string_view text);

}  // namespace engine
