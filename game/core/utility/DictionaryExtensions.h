#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "game/core/Log.h"

namespace Brenvik::Systems::Utility::DictionaryExtensions {

// Adds every entry of `source` to `target`; a key already in `target` is an error, as for one add.
template <class Key, class Value>
void AddRange(std::map<Key, Value>* target, const std::map<Key, Value>* source) {
  if (target == nullptr) throw std::invalid_argument("target");
  if (source == nullptr) throw std::invalid_argument("source");
  for (const auto& [key, value] : *source) {
    if (!target->emplace(key, value).second) throw std::invalid_argument("an entry with the same key already exists");
  }
}

// "{" + "\"key\": [value]" entries joined by line feeds + "}".
template <class Key, class Value>
std::string Jsonize(const std::map<Key, Value>& map) {
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) text += "\n";
    first = false;
    text += Log::Format("\"{0}\": [{1}]", {Log::Text(key), Log::Text(value)});
  }
  return text + "}";
}

// "key: value" entries joined by the platform's line separator.
template <class Key, class Value>
std::string Print(const std::map<Key, Value>& map) {
  std::string text;
  bool first = true;
  for (const auto& [key, value] : map) {
    if (!first) text += "\n";
    first = false;
    text += Log::Format("{0}: {1}", {Log::Text(key), Log::Text(value)});
  }
  return text;
}

}  // namespace Brenvik::Systems::Utility::DictionaryExtensions
