#!/usr/bin/env bash
# Runs every CTest test of the given build folder without a display.
set -euo pipefail
build_dir="${1:-build}"
export QT_QPA_PLATFORM=offscreen
# A test that hangs fails after two minutes instead of holding CI; a build that made no tests fails.
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" --timeout 120 --no-tests=error
