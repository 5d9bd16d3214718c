#!/usr/bin/env bash
# Runs every CTest test of the given build folder without a display.
set -euo pipefail
build_dir="${1:-build}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
