#!/usr/bin/env bash
# Copies the two Roboto weights the app and the PDF report use from Debian's
# fonts-roboto-unhinted (installed by scripts/install-deps.sh), with their licence.
# Run again only to refresh the files; the copies are committed.
set -euo pipefail
cd "$(dirname "$0")/.."

source_dir=/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF
target_dir=assets/fonts
mkdir -p "$target_dir"

for weight in Regular Bold; do
  install -m 0644 "$source_dir/Roboto-$weight.ttf" "$target_dir/Roboto-$weight.ttf"
done

install -m 0644 /usr/share/common-licenses/Apache-2.0 "$target_dir/LICENSE-Apache-2.0.txt"
{
  echo "Roboto-Regular.ttf and Roboto-Bold.ttf: the Roboto typeface."
  echo "Copyright 2015 Google Inc. Licensed under the Apache License, Version 2.0"
  echo "(LICENSE-Apache-2.0.txt). Copied unmodified from Debian's fonts-roboto-unhinted"
  echo "$(dpkg-query -W -f='${Version}' fonts-roboto-unhinted)."
} >"$target_dir/NOTICE.txt"
