#!/usr/bin/env bash
# Fails, naming the files, when a tracked C++ file drifts from .clang-format; `make format` mends it.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! report=$(git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror 2>&1); then
  echo "These files drift from .clang-format (run 'make format'):" >&2
  grep -o '^[^:]*\.\(cpp\|h\):' <<<"$report" | sort -u | sed 's/:$//; s/^/  /' >&2
  exit 1
fi
echo "Every C++ file follows .clang-format."
