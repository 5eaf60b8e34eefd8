#!/usr/bin/env bash
# Checks the engine's layering: a module includes only modules of lower tiers (and itself), and
# nothing in engine/ includes the game, the executable, the tools, the tests or the benchmarks.
# The tiers and their reasons are in docs/engine.md ("Layers"); keep the two in step.
# Usage: check-layers.sh [repository root]. Prints every breach and exits 1 when there is one.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"

# Lowest first. Modules of one tier are peers and do not include each other.
tiers=(
  "core"
  "scene platform"
  "assets"
  "schedule tween audio anim"
  "physics render"
  "ui"
  "app"
)

declare -A tierOf
for index in "${!tiers[@]}"; do
  for module in ${tiers[$index]}; do tierOf[$module]=$index; done
done

breaches=0
breach() {
  echo "$1: $2"
  breaches=$((breaches + 1))
}

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
while IFS= read -r match; do
  file="${match%%:*}"
  rest="${match#*:}"
  number="${rest%%:*}"
  line="${rest#*:}"
  module="${file#engine/}"
  module="${module%%/*}"
  if [ -z "${tierOf[$module]+set}" ]; then
    breach "$file" "module \"$module\" has no tier (add it to scripts/check-layers.sh and docs/engine.md)"
    continue
  fi
  [[ "$line" =~ $include ]] || continue
  quote="${BASH_REMATCH[1]}"
  target="${BASH_REMATCH[2]}"
  top="${target%%/*}"
  case "$top" in
    game | app | tools | tests | bench)
      breach "$file:$number" "the engine includes $target (engine/ never includes $top/)"
      continue
      ;;
    engine) ;;
    *)
      # Library headers come in angle brackets; a quoted include must name its module.
      [ "$quote" = '<' ] || breach "$file:$number" "\"$target\" does not name its module (write \"engine/<module>/...\")"
      continue
      ;;
  esac
  used="${target#engine/}"
  used="${used%%/*}"
  [ "$used" = "$module" ] && continue
  if [ -z "${tierOf[$used]+set}" ]; then
    breach "$file:$number" "$target is in \"$used\", which has no tier"
    continue
  fi
  ((tierOf[$used] < tierOf[$module])) && continue
  breach "$file:$number" "$module (tier ${tierOf[$module]}) includes $target ($used, tier ${tierOf[$used]})"
done < <(cd "$root" && grep -rnE '^[[:space:]]*#[[:space:]]*include' engine --include='*.h' --include='*.cpp' | sort -t: -k1,1 -k2,2n)

if ((breaches > 0)); then
  echo "engine layers: $breaches breach(es); the tiers are in docs/engine.md"
  exit 1
fi
echo "engine layers: every include follows the tiers"
