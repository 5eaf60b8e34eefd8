#!/usr/bin/env bash
# Sets up what is missing, builds the game and its sound preview tool (incrementally) and starts the
# game; flags pass through (./run.sh --help lists them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$root/scripts/install-deps.sh"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# The README's sound preview tool comes along: it is the game's library and one small file, so it
# costs one compile and one link.
cmake --build "$root/build" --target ironcourse ironcourse_sound_preview
exec "$root/build/app/ironcourse" "$@"
