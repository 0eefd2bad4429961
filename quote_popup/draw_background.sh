#!/usr/bin/env bash
# Draws the quote window's background picture, 485 x 182 pixels, as a BMP
# for QUOLAN.dll's resources: a blue title bar with the caption "自动报价" in
# white at its left, a close button marked with a cross at its right end
# (under Label1), a white panel under Text1, and a light grey footer with a
# button shape at its right (under Label2, whose caption the window draws).
# The window's own background colour shows between them.
# Usage: draw_background.sh OUT.bmp CHINESE_FONT_FILE
set -euo pipefail
out=$1 font=$2
convert -size 485x182 'xc:rgb(18,115,156)' \
  -fill 'rgb(22,88,176)' -draw 'rectangle 0,0 484,23' \
  -fill white -draw 'rectangle 8,34 476,141' \
  -fill 'rgb(236,236,236)' -draw 'rectangle 0,146 484,181' \
  -fill 'rgb(196,64,52)' -draw 'rectangle 435,3 477,18' \
  -stroke white -strokewidth 2 -draw 'line 452,7 460,15' -draw 'line 460,7 452,15' -stroke none \
  -fill 'rgb(222,222,222)' -draw 'rectangle 396,150 471,168' \
  -fill white -draw 'rectangle 396,150 471,150' -draw 'rectangle 396,150 396,168' \
  -fill 'rgb(128,128,128)' -draw 'rectangle 397,168 471,168' -draw 'rectangle 471,151 471,168' \
  -font "$font" -pointsize 10.5 -density 96 -fill white -annotate +10+17 '自动报价' \
  -type TrueColor "BMP3:$out"
