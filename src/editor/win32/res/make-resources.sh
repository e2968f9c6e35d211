#!/usr/bin/env bash
# Builds the Windows editor's resource pictures from the drawings in data/icons with ImageMagick.
# The results are kept in the repository so that building needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
icons=../../../../data/icons

# The program's icon in the sizes that Windows shows (title bar, task bar, Explorer).
convert $icons/zorviedit-16.png $icons/zorviedit-32.png $icons/zorviedit-48.png zorviedit.ico

# The tool bar's image list: 13 pictures of 16 x 16 side by side, 32 bits with alpha. The places
# 3 to 10 are kept free, so that New, Open, Save, About and Language file have the indexes that
# the menus and buttons name.
convert -size 16x16 xc:none blank.png
convert $icons/new.png $icons/open.png $icons/save.png \
  blank.png blank.png blank.png blank.png blank.png blank.png blank.png blank.png \
  $icons/about.png $icons/language.png +append -define bmp:format=bmp4 toolbar.bmp
rm blank.png

# The pictures of the Up and Down buttons.
convert $icons/up.png up.ico
convert $icons/down.png down.ico
