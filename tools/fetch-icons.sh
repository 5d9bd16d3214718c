#!/usr/bin/env bash
# Copies the Material Symbols named in assets/icons/icons.txt (weight 400, outlined style) from
# the npm package into assets/icons/outlined/<name>.svg and assets/icons/filled/<name>.svg, with
# the package's licence. The copies are committed; run this only after adding a name.
set -euo pipefail
cd "$(dirname "$0")/.."

package=@material-symbols/svg-400
version=0.48.2
icons_dir=assets/icons

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "$package@$version" >/dev/null)
tar -xzf "$work"/*.tgz -C "$work" package/LICENSE package/outlined

names=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$icons_dir/icons.txt" | grep -v '^$' | sort -u)
mkdir -p "$icons_dir/outlined" "$icons_dir/filled"
missing=0
for name in $names; do
  for variant in outlined filled; do
    suffix=""
    [ "$variant" = filled ] && suffix="-fill"
    source="$work/package/outlined/$name$suffix.svg"
    if [ -f "$source" ]; then
      install -m 0644 "$source" "$icons_dir/$variant/$name.svg"
    else
      echo "No icon named '$name' ($variant) in $package $version" >&2
      missing=1
    fi
  done
done

# Icons no longer listed go too, so the folders mirror the list.
for variant in outlined filled; do
  for file in "$icons_dir/$variant"/*.svg; do
    [ -e "$file" ] || continue
    grep -qx "$(basename "$file" .svg)" <<<"$names" || rm -f "$file"
  done
done

install -m 0644 "$work/package/LICENSE" "$icons_dir/LICENSE-Apache-2.0.txt"
cat >"$icons_dir/NOTICE.txt" <<NOTICE
Material Symbols by Google, weight 400, outlined style (filled/ holds the FILL 1 form),
copied unmodified from the npm package $package $version.
Licensed under the Apache License, Version 2.0 (LICENSE-Apache-2.0.txt).
NOTICE
exit $missing
