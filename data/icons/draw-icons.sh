#!/usr/bin/env bash
# Draws the editor's own pictures with ImageMagick. The window takes icons from the desktop's theme
# and falls back to these, so no button is ever empty. Run again after changing a drawing; the PNGs
# are kept in the repository so that building needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

# 16 x 16 pictures for the tool bar, the menus and the Up and Down buttons, drawn at four times the
# size and scaled down, which smooths their edges.
draw16() {
  local out=$1; shift
  convert -size 64x64 xc:none "$@" -resize 16x16 "$out"
}

# A sheet with a folded corner.
draw16 new.png -stroke '#505050' -strokewidth 3 -fill white \
  -draw 'polygon 12,4 40,4 54,18 54,60 12,60' -fill '#d8d8d8' -draw 'polygon 40,4 40,18 54,18'
# An open folder.
draw16 open.png -stroke '#8a6400' -strokewidth 3 -fill '#f2c14e' \
  -draw 'polygon 4,12 22,12 28,18 56,18 56,54 4,54' -fill '#ffd977' \
  -draw 'polygon 4,54 14,28 62,28 56,54'
# A disk.
draw16 save.png -stroke '#1f3c73' -strokewidth 3 -fill '#3b6fc4' \
  -draw 'polygon 6,6 50,6 58,14 58,58 6,58' -fill white -draw 'rectangle 16,8 46,26' \
  -fill '#c8d4e8' -draw 'rectangle 16,38 48,58'
# "i" in a round badge.
draw16 about.png -stroke '#1f3c73' -strokewidth 3 -fill '#3b82d6' -draw 'circle 32,32 32,4' \
  -stroke none -fill white -draw 'circle 32,17 32,12' -draw 'rectangle 27,26 37,50'
# A speech bubble with "A", for the language file.
draw16 language.png -stroke '#2d6a2d' -strokewidth 3 -fill '#5cb85c' \
  -draw 'roundrectangle 4,6 60,46 8,8' -draw 'polygon 14,44 14,60 30,44' \
  -stroke white -strokewidth 6 -fill none -draw 'polyline 20,40 32,12 44,40' -draw 'line 25,30 39,30'
# Arrows for moving a section.
draw16 up.png -stroke '#1f3c73' -strokewidth 3 -fill '#3b82d6' \
  -draw 'polygon 32,4 60,34 44,34 44,60 20,60 20,34 4,34'
draw16 down.png -stroke '#1f3c73' -strokewidth 3 -fill '#3b82d6' \
  -draw 'polygon 32,60 60,30 44,30 44,4 20,4 20,30 4,30'

# The programs' icon: a launch list (lines on a sheet) with a start arrow, 48 x 48 and 16 x 16.
program() {
  local size=$1 out=$2
  convert -size 192x192 xc:none \
    -stroke '#1f3c73' -strokewidth 8 -fill '#3b6fc4' -draw 'roundrectangle 8,8 184,184 28,28' \
    -stroke none -fill white -draw 'rectangle 36,44 112,58' -draw 'rectangle 36,84 112,98' \
    -draw 'rectangle 36,124 112,138' -fill '#ffd24a' -draw 'polygon 126,40 172,91 126,142' \
    -resize ${size}x${size} "$out"
}
program 48 zorvi-48.png
program 16 zorvi-16.png
# The launch list's own icon for file managers: a sheet with the same lines and arrow, in the sizes
# desktops look for. The SVG files beside these are the same drawings for scalable themes.
list_icon() {
  local size=$1 out=$2
  convert -size 192x192 xc:none \
    -stroke '#505050' -strokewidth 8 -fill white -draw 'polygon 32,8 128,8 168,48 168,184 32,184' \
    -fill '#d8d8d8' -draw 'polygon 128,8 128,48 168,48' \
    -stroke none -fill '#3b6fc4' -draw 'rectangle 52,72 112,84' -draw 'rectangle 52,104 112,116' \
    -draw 'rectangle 52,136 112,148' -fill '#e0a800' -draw 'polygon 122,70 156,110 122,150' \
    -resize ${size}x${size} "$out"
}
list_icon 48 list-48.png
list_icon 32 list-32.png
list_icon 16 list-16.png
program 32 zorvi-32.png
# The editor's icon, told apart from the launcher's: a green square with the list's lines and a
# pencil writing them.
editor() {
  local size=$1 out=$2
  convert -size 192x192 xc:none \
    -stroke '#1d5c3a' -strokewidth 8 -fill '#2f8f5b' -draw 'roundrectangle 8,8 184,184 28,28' \
    -stroke none -fill white -draw 'rectangle 36,44 128,58' -draw 'rectangle 36,84 128,98' \
    -draw 'rectangle 36,124 88,138' \
    -stroke '#5a3a00' -strokewidth 4 -fill '#ffd24a' \
    -draw 'polygon 103,143 160,86 178,104 121,161' -fill '#f0a0a0' \
    -draw 'polygon 160,86 170,76 188,94 178,104' -fill '#f3d9a4' \
    -draw 'polygon 103,143 121,161 92,172' \
    -resize ${size}x${size} "$out"
}
editor 48 zorviedit-48.png
editor 32 zorviedit-32.png
editor 16 zorviedit-16.png

# The same pictures as Windows icons (16, 32 and 48): the launcher's own, and the launch list's,
# which the installer's file association shows.
convert zorvi-16.png zorvi-32.png zorvi-48.png zorvi.ico
convert list-16.png list-32.png list-48.png zorvi-list.ico
