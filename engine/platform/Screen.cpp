/*
 * Holds one size for the whole process in a function-local static, which starts at the defaults
 * and is shared by the readers and SetSize.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenSize {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

ScreenSize& Size() {
  static ScreenSize size;
  return size;
}

}  // namespace

int Screen::Width() { return Size().width; }
int Screen::Height() { return Size().height; }

void Screen::SetSize(int width, int height) {
  Size().width = std::max(width, 1);
  Size().height = std::max(height, 1);
}

}  // namespace engine
