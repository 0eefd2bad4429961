#!/usr/bin/env bash
# Draws Form1's banner picture (Image2), 447 x 96 pixels, as a BMP for
# Draxel.exe's resources: a dark blue band fading to black at its foot, the
# program's name in large letters, the add-in's name in Chinese below it, and
# a thin light grey rule under both.
# Usage: draw_banner.sh OUT.bmp CHINESE_FONT_FILE
set -euo pipefail
out=$1 font=$2
convert -size 447x96 'gradient:rgb(20,52,110)-rgb(0,0,0)' \
  -fill 'rgb(232,176,48)' -draw 'rectangle 18,18 23,70' \
  -font "$font" -density 96 \
  -fill white -pointsize 22 -annotate +34+42 'Draxel' \
  -fill 'rgb(210,210,210)' -pointsize 11 -annotate +36+66 '印务下单插件 · CorelDRAW 12 / X3 / X4 / X5 / X6' \
  -fill 'rgb(120,120,120)' -draw 'rectangle 18,84 428,84' \
  -type TrueColor "BMP3:$out"
