#!/usr/bin/env bash
# Sets up the machine, checks the include order, builds, and runs every test: the normal build, then the
# sanitizer build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/setup.sh"
echo "=== include order"
"$root/tools/check-includes.py"
jobs=$(nproc)
for kind in release sanitize; do
  echo "=== $kind build"
  "$root/tools/build.sh" "$kind"
  echo "=== $kind tests"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build/$kind" --output-on-failure -j "$jobs" --timeout 600
done
echo "=== fuzzing"
"$root/tools/fuzz.sh" 60
