#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time over its seed corpus:
# tools/fuzz.sh [SECONDS-PER-TARGET]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
dir="$root/build/fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLORA_FUZZ=ON >/dev/null
targets=(fuzz_save_reader:save fuzz_post_records:posts)
ninja -C "$dir" "${targets[@]%%:*}"
for entry in "${targets[@]}"; do
  name=${entry%%:*}
  corpus=$(mktemp -d)
  echo "=== $name for ${seconds}s"
  "$dir/tests/fuzz/$name" -max_total_time="$seconds" -max_len=16384 -malloc_limit_mb=256 -print_final_stats=1 \
    "$corpus" "$root/tests/fuzz/corpus/${entry#*:}" 2>&1 | tail -n 12
  status=${PIPESTATUS[0]}
  rm -rf "$corpus"
  [ "$status" -eq 0 ] || { echo "$name found a failure" >&2; exit 1; }
done
