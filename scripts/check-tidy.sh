#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy) on the program's C++ files that recent commits changed, and fails on
# any finding. Usage: check-tidy.sh [BUILD_DIR]; the build folder gives compile_commands.json and the
# generated headers.
#
# "Changed" means changed between HEAD and the commit TIDY_COMMITS (default 3) steps back along the
# first-parent line, or TIDY_BASE when given (a commit or ref, e.g. origin/main on a branch). On
# main a merge is one first-parent step that brings the whole branch, so each merge is checked in its
# own CI run and in the next few; a fresh clone needs no state. The whole tree was clean when the
# check began, so checking what changed keeps it clean, at the cost of a few files per run instead of
# every file (over an hour on two cores). A changed header brings in the .cpp file of the same name.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${1:-build}"
database="$build_dir/compile_commands.json"
if [ ! -f "$database" ]; then
  echo "No $database: configure the build first." >&2
  exit 2
fi

base="${TIDY_BASE:-}"
if [ -z "$base" ]; then
  steps="${TIDY_COMMITS:-3}"
  # A shorter history (a new or shallow clone) goes back as far as it can.
  base=$(git rev-list --first-parent --max-count="$((steps + 1))" HEAD | tail -n 1)
  [ "$base" = "$(git rev-parse HEAD)" ] && base=$(git hash-object -t tree /dev/null)
fi

mapfile -t changed < <(git diff --name-only --diff-filter=ACMR "$base" HEAD -- 'src/*.cpp' 'src/*.h')
files=()
for path in "${changed[@]}"; do
  source="${path%.h}"
  source="${source%.cpp}.cpp"
  # Only files this build compiles (not, say, another platform's layer).
  if [ -f "$source" ] && grep -qF "\"$PWD/$source\"" "$database"; then
    files+=("$source")
  fi
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sed '/^$/d' | sort -u)

if [ ${#files[@]} -eq 0 ]; then
  echo "clang-tidy: no changed C++ file of src/ since $(git rev-parse --short "$base")."
  exit 0
fi
echo "clang-tidy on ${#files[@]} file(s) changed since $(git rev-parse --short "$base")..."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${files[@]}" |
  xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build_dir" --quiet >"$log" 2>&1; then
  grep -E '(warning|error):' "$log" | sort -u >&2 || cat "$log" >&2
  echo "clang-tidy found the problems above." >&2
  exit 1
fi
echo "clang-tidy: clean."
