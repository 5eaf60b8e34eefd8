#!/usr/bin/env bash
# The soak (docs/reliability.md): the autoplay plays every level of the table several times over in
# ONE process of the sanitizer build, and the script samples the process's resident memory at the
# end of each level. It fails on a sanitizer report, a run that does not end well, or memory that
# keeps growing: resident memory after the last pass more than 5% above that after the first.
#   tools/soak.sh [PASSES] [LEVELS]      (default: 3 passes over 30 levels)
# BUILD names the build folder (default build-sanitize); the samples, the log, the report and the
# game's output stay in $BUILD/soak/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build-sanitize}"
passes="${1:-3}"
levels="${2:-30}"
if ! [[ "$passes" =~ ^[1-9][0-9]*$ && "$levels" =~ ^[1-9][0-9]*$ ]]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
game="$build/app/ironcourse"
[[ -x "$game" ]] || { echo "soak.sh: $game is missing: build first (./test.sh)" >&2; exit 1; }

out="$build/soak"
rm -rf "$out"
mkdir -p "$out/data"
total=$((passes * levels))

# Each level's end, won or failed, is logged as an analytics event ("level_won" or "level_failed")
# in analytics.jsonl of the data folder, so a new such line marks the end of a level; the memory is
# sampled then. A pass is as many level ends as the table has levels (a failed level is played
# again, so the level numbers of a pass may fall short of them).
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:quarantine_size_mb=64" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  "$game" --headless --autoplay --bot-skill 1 --level 0 --levels "$total" --data-dir "$out/data" \
  --report "$out/report.json" >"$out/game.out" 2>&1 &
pid=$!
echo "levelEnds rssKb seconds" >"$out/samples.txt"
start=$SECONDS
last=0
while kill -0 "$pid" 2>/dev/null; do
  ends="$(grep -c -E '"event":"level_(won|failed)"' "$out/data/analytics.jsonl" 2>/dev/null || true)"
  if [[ -n "$ends" && "$ends" != "$last" ]]; then
    rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)"
    [[ -n "$rss" ]] && echo "$ends $rss $((SECONDS - start))" >>"$out/samples.txt"
    last="$ends"
  fi
  sleep 0.2
done
status=0
wait "$pid" || status=$?

failed=0
if [[ "$status" != 0 ]]; then
  echo "soak: the game ended with status $status (see $out/game.out)"
  failed=1
fi
if grep -q -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:' "$out/game.out"; then
  echo "soak: a sanitizer report:"
  grep -m 5 -E 'ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY' "$out/game.out"
  failed=1
fi
# Memory at the end of the first pass (the first sample after $levels level ends or more) against
# the last sample, and the growth per level in between by least squares.
if ! awk -v first="$levels" '
  NR > 1 {
    if (!seen && $1 >= first) { seen = 1; base = $2 }
    if (seen) { n++; sx += $1; sy += $2; sxx += $1 * $1; sxy += $1 * $2 }
    final = $2; finalEnds = $1
  }
  END {
    if (!seen || n < 2) { print "soak: too few samples after the first pass"; exit 1 }
    slope = (n * sxy - sx * sy) / (n * sxx - sx * sx)
    growth = (final - base) / base * 100
    printf "soak: %.1f MB after the first pass, %.1f MB after %d levels (%+.1f%%), %+.1f kB per level\n",
           base / 1024, final / 1024, finalEnds, growth, slope
    exit growth > 5 ? 1 : 0
  }' "$out/samples.txt"; then
  failed=1
fi
echo "soak: $((SECONDS - start)) s; samples in $out/samples.txt, report in $out/report.json"
exit "$failed"
