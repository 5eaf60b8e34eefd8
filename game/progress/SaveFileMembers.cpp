#include "game/progress/SaveFileMembers.h"

#include "engine/core/DataError.h"
#include "engine/core/Json.h"

namespace Brenvik {
namespace {

bool IsJsonSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Walks the outer object one member at a time; every step says whether the text still has the
// shape of one.
class MemberScanner {
 public:
  explicit MemberScanner(std::string_view text) : text_(text) {}

  std::optional<std::vector<SaveFileMember>> Members() {
    std::vector<SaveFileMember> members;
    if (!Take('{')) return std::nullopt;
    if (!Take('}')) {
      do {
        const std::optional<std::string> name = Name();
        if (!name || !Take(':')) return std::nullopt;
        const std::optional<std::string_view> value = Value();
        if (!value) return std::nullopt;
        members.push_back({*name, *value});
      } while (Take(','));
      if (!Take('}')) return std::nullopt;
    }
    SkipSpace();
    if (at_ != text_.size()) return std::nullopt;
    return members;
  }

 private:
  // Takes `c` after any white space.
  bool Take(char c) {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c) return false;
    ++at_;
    return true;
  }

  void SkipSpace() {
    while (at_ < text_.size() && IsJsonSpace(text_[at_])) ++at_;
  }

  // From just after an opening quotation mark to just after the closing one.
  bool SkipStringBody() {
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c == '\\') ++at_;
    }
    return false;
  }

  // A member name, decoded by the JSON reader (escapes included).
  std::optional<std::string> Name() {
    SkipSpace();
    const std::size_t start = at_;
    if (!Take('"') || !SkipStringBody()) return std::nullopt;
    try {
      const engine::Json name = engine::ParseJson(text_.substr(start, at_ - start), "save file");
      return name.get<std::string>();
    } catch (const engine::DataError&) {
      return std::nullopt;
    }
  }

  // The raw text of a value: a string, a bracketed value, or a bare word up to the next separator.
  std::optional<std::string_view> Value() {
    SkipSpace();
    const std::size_t start = at_;
    if (at_ >= text_.size()) return std::nullopt;
    const char first = text_[at_];
    if (first == '"') {
      ++at_;
      if (!SkipStringBody()) return std::nullopt;
    } else if (first == '{' || first == '[') {
      if (!SkipBracketed()) return std::nullopt;
    } else {
      while (at_ < text_.size() && !IsJsonSpace(text_[at_]) && text_[at_] != ',' && text_[at_] != '}') ++at_;
    }
    if (at_ == start) return std::nullopt;
    return text_.substr(start, at_ - start);
  }

  // Past the bracket that closes the one at `at_`. The open brackets are kept on the heap, so any
  // depth is walked without recursion.
  bool SkipBracketed() {
    std::string closers;
    do {
      const char c = text_[at_++];
      if (c == '"') {
        if (!SkipStringBody()) return false;
      } else if (c == '{' || c == '[') {
        closers.push_back(c == '{' ? '}' : ']');
      } else if (c == '}' || c == ']') {
        if (closers.back() != c) return false;
        closers.pop_back();
      }
    } while (!closers.empty() && at_ < text_.size());
    return closers.empty();
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::optional<std::vector<SaveFileMember>> SplitSaveFileMembers(std::string_view text) {
  return MemberScanner(text).Members();
}

}  // namespace Brenvik
