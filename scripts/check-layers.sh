#!/usr/bin/env bash
# Fails, naming the file and the line, when a source file includes a layer above its own: the
# core stands alone, the clinic, report and print libraries sit on the core only, and the kit
# (src/ui/theme, src/ui/widgets) knows nothing of the screens.
set -euo pipefail
cd "$(dirname "$0")/.."

found=0
# check FOLDER ALLOWED-PREFIXES: every project include in FOLDER starts with one of them.
check() {
  local folder=$1 allowed=$2
  local hits
  hits=$(grep -rnE '^#include "[a-z_]+/' "$folder" --include='*.cpp' --include='*.h' |
    grep -vE "#include \"($allowed)/" || true)
  if [[ -n $hits ]]; then
    echo "Includes above the layer of $folder:" >&2
    sed 's/^/  /' <<<"$hits" >&2
    found=1
  fi
}

check src/core 'core|mirelo'
check src/clinic 'clinic|core|mirelo'
check src/report 'report|core|mirelo'
check src/print 'print'
check src/ui/theme 'ui/theme|ui/widgets|core|mirelo'
check src/ui/widgets 'ui/theme|ui/widgets|core|mirelo'

if ((found)); then
  exit 1
fi
echo "Every layer includes only itself and the layers below it."
