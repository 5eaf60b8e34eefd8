#!/usr/bin/env bash
# Sets up what is missing, builds everything with warnings as errors and runs every test, then
# builds and runs the tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
# The first build uses GCC and the sanitizer build Clang, so both compilers are checked.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"

echo "== build (GCC, warnings as errors)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=g++ -DIRONCOURSE_WERROR=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
echo "== tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build (Clang, AddressSanitizer + UndefinedBehaviorSanitizer)"
cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DIRONCOURSE_WERROR=ON -DIRONCOURSE_SANITIZE=ON -DIRONCOURSE_FUZZ=ON \
  -DIRONCOURSE_BENCH=OFF >/dev/null
cmake --build "$root/build-sanitize" -j "$jobs"
echo "== tests under the sanitizers"
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"

echo "== all tests passed"
