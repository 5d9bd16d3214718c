#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Mirelo needs.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-pdf-dev
  qt6-translations-l10n qt6-l10n-tools libqt6svg6 qt6-qpa-plugins libqt6opengl6-dev
  libgl-dev libegl-dev libxkbcommon-dev libvulkan-dev
  qcoro-qt6-dev nlohmann-json3-dev qtkeychain-qt6-dev libsecret-1-0
  libcairo2-dev libpango1.0-dev libfontconfig-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  fonts-roboto-unhinted poppler-utils python3-cairo imagemagick
  fonts-noto-core fonts-noto-cjk fonts-symbola
  xvfb xauth dbus dbus-x11 gnome-keyring openssl
  g++-mingw-w64-x86-64 wine64
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -q
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
