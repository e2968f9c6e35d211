#!/usr/bin/env bash
# Makes the packages for users in dist/:
#   zorvi_<version>_amd64.deb   Debian package, from the linux build (CPack);
#   Zorvi-<version>-x64.exe     Windows installer for x86_64, from the windows-x64 build (NSIS);
#   Zorvi-<version>-x86.exe     Windows installer for i686, from the windows-x86 build.
# Each build is made or brought up to date first with its CMake preset, so a fresh clone gives
# packages of a fresh build; programs go in stripped.
# Usage: scripts/package.sh [deb] [windows-x64] [windows-x86]   (none named: all three)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(deb windows-x64 windows-x86)
mkdir -p dist
version=$(scripts/version.sh)

build() {  # preset
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$(nproc)"
}

deb() {
  build linux
  rm -rf build/linux/package
  cpack --config build/linux/CPackConfig.cmake >build/linux/cpack.log 2>&1 \
    || { cat build/linux/cpack.log; echo "package: cpack failed" >&2; exit 1; }
  local file=zorvi_${version}_amd64.deb
  cp "build/linux/package/$file" "dist/$file"
  echo "package: dist/$file"
}

# The installer's lists of what it copies and what its uninstaller deletes, from the stage itself,
# so that the two cannot differ: <stage>.files.nsh and <stage>.unfiles.nsh.
list_stage_files() {  # stage
  local stage=$1 rel dir
  : >"$stage.files.nsh"
  : >"$stage.unfiles.nsh"
  while IFS= read -r rel; do
    dir=$(dirname "$rel")
    if [ "$dir" = . ]; then dir='$INSTDIR'; else dir="\$INSTDIR\\${dir//\//\\}"; fi
    printf 'SetOutPath "%s"\nFile "%s"\n' "$dir" "$stage/$rel" >>"$stage.files.nsh"
    printf 'Delete "$INSTDIR\\%s"\n' "${rel//\//\\}" >>"$stage.unfiles.nsh"
  done < <(cd "$stage" && find . -type f -printf '%P\n' | LC_ALL=C sort)
  # Folders deepest first; RMDir leaves any that still hold something of the user's.
  while IFS= read -r rel; do
    printf 'RMDir "$INSTDIR\\%s"\n' "${rel//\//\\}" >>"$stage.unfiles.nsh"
  done < <(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort -r)
  echo 'SetOutPath "$INSTDIR"' >>"$stage.files.nsh"
}

installer() {  # preset nsis-target suffix
  local preset=$1 target=$2 suffix=$3
  build "$preset"
  local stage=build/$preset/stage
  rm -rf "$stage"
  cmake --install "build/$preset" --prefix "$stage" --strip >/dev/null
  list_stage_files "$PWD/$stage"
  local file=Zorvi-${version}-${suffix}.exe
  makensis -V2 -INPUTCHARSET UTF8 "-XTarget $target" "-DVERSION=$version" "-DARCH=$suffix" \
    "-DSTAGE=$PWD/$stage" "-DICON=$PWD/data/icons/zorvi.ico" \
    "-DESTIMATED_KB=$(du -sk "$stage" | cut -f1)" "-DOUTFILE=$PWD/dist/$file" packaging/windows/zorvi.nsi
  echo "package: dist/$file"
}

for target in "${targets[@]}"; do
  case $target in
    deb) deb ;;
    windows-x64) installer windows-x64 amd64-unicode x64 ;;
    windows-x86) installer windows-x86 x86-unicode x86 ;;
    *) echo "package: unknown package $target (deb, windows-x64, windows-x86)" >&2; exit 2 ;;
  esac
done
