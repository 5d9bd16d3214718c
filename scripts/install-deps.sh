#!/usr/bin/env bash
# Installs the Debian packages Mirelo needs. Idempotent: does nothing when they are all there.
#   install-deps.sh --run       what building and running the program needs (make run)
#   install-deps.sh --package   that and what making the Debian package needs (make package)
#   install-deps.sh             all of that and what the tests need as well (make test)
set -euo pipefail

# Building and running.
RUN_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-charts-dev qt6-pdf-dev
  qt6-translations-l10n qt6-l10n-tools libqt6svg6 qt6-qpa-plugins libqt6opengl6-dev
  libgl-dev libegl-dev libxkbcommon-dev libvulkan-dev
  qcoro-qt6-dev nlohmann-json3-dev
  libcairo2-dev libpango1.0-dev libfontconfig-dev libfreetype-dev libcups2-dev
  fonts-roboto-unhinted fonts-noto-core fonts-noto-cjk fonts-symbola
)

# Making the .deb: dpkg-shlibdeps computes its dependencies, `file` finds the binaries to scan.
PACKAGE_PACKAGES=(dpkg-dev file)

# Only the tests, the benchmarks and the tools that check the program and its package.
TEST_PACKAGES=(
  git libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev
  poppler-utils python3-cairo imagemagick
  cups-daemon cups-filters printer-driver-cups-pdf
  xvfb xauth dbus dbus-x11 gnome-keyring openssl
  # QtKeychain as earlier versions kept the token with it: the tests hand entries across versions.
  qtkeychain-qt6-dev libsecret-1-0
  g++-mingw-w64-x86-64 wine64
  clang libclang-rt-14-dev clang-format clang-tidy
  desktop-file-utils appstream lintian man-db groff-base bsdextrautils
)

case "${1:-}" in
  --run) PACKAGES=("${RUN_PACKAGES[@]}") ;;
  --package) PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}") ;;
  "") PACKAGES=("${RUN_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [--run|--package]" >&2; exit 2 ;;
esac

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
