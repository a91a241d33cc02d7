#!/usr/bin/env bash
# Installs what the build, the tests and the program need on Debian 12; silent when all is there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev nlohmann-json3-dev libginac-dev
  fonts-noto-cjk fonts-wqy-microhei fonts-arphic-uming qt6-translations-l10n qt6-l10n-tools
  clang libclang-rt-14-dev
  xvfb xauth x11-utils imagemagick
  desktop-file-utils appstream dpkg-dev lintian shared-mime-info
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "installing: ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq >/dev/null
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
