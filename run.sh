#!/usr/bin/env bash
# Sets up what is missing, builds the game (incrementally) and starts it; flags pass through
# (./run.sh --help lists them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

"$root/scripts/install-deps.sh"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$root/build" --target ironcourse
exec "$root/build/app/ironcourse" "$@"
