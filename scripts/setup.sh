#!/usr/bin/env bash
# Installs what building and testing Zorvi needs on Debian 12, and nothing when it is all there.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev libinih-dev
  clang libclang-rt-14-dev clang-format
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64
  xvfb xauth x11-utils libx11-dev libxcb1-dev libxcb-res0-dev openbox libsystemd-dev dbus iproute2
  nlohmann-json3-dev sway foot xwayland kwin-wayland libwayland-dev wayland-protocols gnome-shell phoc mako-notifier
  qt6-base-dev qt6-base-dev-tools libgl-dev desktop-file-utils
  dpkg-dev file lintian nsis libglib2.0-bin shared-mime-info imagemagick dex python3-xdg
  python3-gi gir1.2-glib-2.0 libxml2-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
