#!/usr/bin/env bash
# Builds the load fuzzer in its own folder (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the core only) and runs it for the given number of seconds
# (default 60). It starts from the seeds and from the inputs kept from long runs, so that even a
# short run goes over every branch those reached. Inputs it finds go to <fuzz build>/corpus; a
# crashing input is kept as <fuzz build>/crash-* and the script fails.
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"

# -O1 with line tables only: the usual fuzzing trade, and a build a few times quicker than -O2 -g.
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Fuzz -DMIRELO_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_FUZZ="-O1 -gline-tables-only" >/dev/null
cmake --build "$build_dir" --target load_fuzzer -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

mkdir -p "$build_dir/corpus"
# The store writes through a temporary file that it syncs to disk: on tmpfs that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export QT_QPA_PLATFORM=offscreen
# Each input allocates afresh: a small quarantine, no fill of new blocks and short allocation
# stacks make a run several times quicker and still name where a bad block came from.
export ASAN_OPTIONS="${ASAN_OPTIONS:-quarantine_size_mb=16:max_malloc_fill_size=0:malloc_context_size=4}"
"$build_dir/tests/fuzz/load_fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 \
  -max_len=32768 -print_final_stats=1 -artifact_prefix="$build_dir/" \
  "$build_dir/corpus" "$root/tests/fuzz/corpus" "$root/tests/fuzz/regression"
