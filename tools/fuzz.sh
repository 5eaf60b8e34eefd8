#!/usr/bin/env bash
# Runs the fuzz targets (docs/reliability.md) for a while each, on one core each, in parallel:
#   tools/fuzz.sh [TARGET|all] [SECONDS]     (default: all, 60 seconds)
# TARGET is one of data_folder, save_file, input_recording, service_replies. The targets are those
# of the sanitizer build (./test.sh makes them; BUILD names another build folder made with
# -DIRONCOURSE_FUZZ=ON). The corpora grow in $BUILD/fuzz/corpus/<target>, seeded from the shipped
# data, a sample save and recording, and tests/fuzz/seeds; a crash, hang, leak or sanitizer report
# leaves its input in $BUILD/fuzz/artifacts/<target>/ and makes the script fail. Each target's last
# lines tell its executions and time; the whole output is in $BUILD/fuzz/<target>.log.
# FORKS=N runs each target in libFuzzer's fork mode on N cores instead of one (the data folder
# target is the slowest: every input is a folder of files loaded by a new world).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-$root/build-sanitize}"
targets=(data_folder save_file input_recording service_replies)
chosen="${1:-all}"
seconds="${2:-60}"
if [[ "$chosen" != all && ! " ${targets[*]} " =~ " $chosen " ]] || ! [[ "$seconds" =~ ^[0-9]+$ ]]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
[[ "$chosen" == all ]] || targets=("$chosen")
for target in "${targets[@]}"; do
  if [[ ! -x "$build/tests/fuzz/ironcourse_fuzz_$target" ]]; then
    echo "fuzz.sh: $build/tests/fuzz/ironcourse_fuzz_$target is missing: build with -DIRONCOURSE_FUZZ=ON (./test.sh)" >&2
    exit 1
  fi
done

fuzz="$build/fuzz"
mkdir -p "$fuzz"

# One input of the data folder target: the files, each after a line "=== <path>".
pack() {
  local rel
  for rel in "$@"; do
    printf '=== %s\n' "$rel"
    cat "$root/assets/$rel"
    printf '\n'
  done
}

# Shipped seeds, made once per build folder: the data in small worlds (the project with each
# shared file, each template with the core channels and variables, each scene), and the save and
# the recording of a short run of the game.
seed_from_shipped() {
  local seeds="$fuzz/shipped-seeds"
  [[ -d "$seeds" ]] && return
  local made="$seeds.making"
  rm -rf "$made"
  mkdir -p "$made"/{data_folder,save_file,input_recording}
  local file rel count=0
  while IFS= read -r file; do
    rel="${file#"$root/assets/"}"
    pack project.json "$rel" >"$made/data_folder/shared-$((count++))"
  done < <(find "$root/assets/shared" -name '*.json' | sort)
  while IFS= read -r file; do
    rel="${file#"$root/assets/"}"
    pack project.json shared/core/channels.json shared/core/variables.json "$rel" >"$made/data_folder/template-$((count++))"
  done < <(find "$root/assets/templates" -name '*.json' -size -24k | sort)
  while IFS= read -r file; do
    rel="${file#"$root/assets/"}"
    { pack project.json; printf '=== scenes.json\n["%s"]\n' "$(basename "$rel" .json)"; pack "$rel"; } \
      >"$made/data_folder/scene-$((count++))"
  done < <(find "$root/assets/scenes" -name '*.json' -size -64k | sort)
  local run="$made/run"
  mkdir -p "$run"
  # The player's sandbox plays itself with a scripted finger, so its recording has every kind of line.
  "$build/app/ironcourse" --headless --scene 5 --frames 370 --data-dir "$run" \
    --record "$made/input_recording/player-sandbox" >/dev/null 2>&1
  # The game saves when it quits.
  "$build/app/ironcourse" --headless --frames 60 --data-dir "$run" >/dev/null 2>&1
  cp "$run/data.pv" "$made/save_file/shipped"
  rm -rf "$run"
  mv "$made" "$seeds"
}
seed_from_shipped

max_len() {
  case "$1" in
    data_folder) echo 65536 ;;
    *) echo 16384 ;;
  esac
}

run_target() {
  local target="$1" corpus="$fuzz/corpus/$1" artifacts="$fuzz/artifacts/$1/"
  mkdir -p "$corpus" "$artifacts"
  local seeds=("$root/tests/fuzz/seeds/$target" "$root/tests/fuzz/regressions/$target")
  [[ -d "$fuzz/shipped-seeds/$target" ]] && seeds+=("$fuzz/shipped-seeds/$target")
  ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:allocator_may_return_null=1" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    "$build/tests/fuzz/ironcourse_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len="$(max_len "$target")" -dict="$root/tests/fuzz/json.dict" -artifact_prefix="$artifacts" \
    -print_final_stats=1 ${FORKS:+-fork="$FORKS"} "$corpus" "${seeds[@]}" >"$fuzz/$target.log" 2>&1
}

failed=0
pids=()
for target in "${targets[@]}"; do
  run_target "$target" &
  pids+=($!)
done
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  if wait "${pids[$i]}"; then
    status=passed
  else
    status=FAILED
    failed=1
  fi
  # A single process reports its total at the end; fork mode only in its progress lines ("#N: ...").
  runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$fuzz/$target.log" | grep -o '[0-9]*$' || true)"
  [[ -n "$runs" ]] || runs="$(grep -o '^#[0-9]*: cov' "$fuzz/$target.log" | tail -1 | grep -o '[0-9]*' || true)"
  time="$(grep -o 'Done [0-9]* runs in [0-9]* second' "$fuzz/$target.log" | grep -o 'in [0-9]*' | grep -o '[0-9]*' || true)"
  [[ -n "$time" ]] || time="$(grep -o 'INFO: exiting: [0-9]* time: [0-9]*' "$fuzz/$target.log" | grep -o '[0-9]*$' || true)"
  echo "$target: $status, ${runs:-?} executions in ${time:-?} s (log: $fuzz/$target.log)"
  if [[ "$status" == FAILED ]]; then grep -m 3 -E 'ERROR|SUMMARY|broken|Test unit written' "$fuzz/$target.log" || true; fi
done
exit "$failed"
