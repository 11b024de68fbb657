#!/usr/bin/env bash
# Draws the pictures of the fixture ID dialog and the matrix editor with ImageMagick into this folder
# (compiled in as ":/GTProject/Images/..."): the sort arrows, the editing modes and the sixteen scan
# orders, each a 3 x 3 grid of cells with the path of the scan from its green start. Run it after a
# change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
mkdir -p Icons Matrix
ink='#3a3f58'
cell='#8aa8e4'

# Sort by address, rising and falling: an arrow over three cells.
for dir in LeftToRight RightToLeft; do
    if [[ $dir == LeftToRight ]]; then arrow='polygon 22,4 30,9 22,14'; line='line 3,9 23,9'
    else arrow='polygon 10,4 2,9 10,14'; line='line 9,9 29,9'; fi
    "$im" -size 32x32 xc:none -fill "$cell" -stroke "$ink" -strokewidth 1 \
        -draw 'rectangle 2,18 10,28' -draw 'rectangle 12,18 20,28' -draw 'rectangle 22,18 30,28' \
        -stroke '#2870c8' -strokewidth 3 -draw "$line" -fill '#2870c8' -stroke none -draw "$arrow" \
        PNG32:Icons/$dir.png
done
# Default mode: a cell carried to another square.
"$im" -size 32x32 xc:none -fill "$cell" -stroke "$ink" -strokewidth 1 -draw 'rectangle 3,3 15,15' \
    -fill none -stroke "$ink" -draw 'rectangle 17,17 29,29' \
    -stroke '#2870c8' -strokewidth 2 -draw 'line 12,12 22,22' -fill '#2870c8' -stroke none \
    -draw 'polygon 24,16 24,24 16,24' PNG32:Icons/DragDrop.png
# Add / Remove mode: a plus over a minus.
"$im" -size 32x32 xc:none -stroke '#208020' -strokewidth 4 -draw 'line 4,10 18,10' -draw 'line 11,3 11,17' \
    -stroke '#c02020' -draw 'line 14,24 28,24' PNG32:Icons/AddRemove.png
# Select mode: a dashed band over two cells.
"$im" -size 32x32 xc:none -fill '#f7b683' -stroke "$ink" -strokewidth 1 \
    -draw 'rectangle 6,10 14,20' -draw 'rectangle 17,10 25,20' \
    -fill none -stroke '#e57948' -strokewidth 2 -draw 'stroke-dasharray 3 2 rectangle 2,5 29,25' \
    PNG32:Icons/Select.png

order() {
    local name=$1 points=$2 first=${2%% *}
    "$im" -size 32x32 xc:white -fill "$cell" -stroke "$ink" -strokewidth 1 \
        -draw 'rectangle 2,2 10,10' -draw 'rectangle 12,2 20,10' -draw 'rectangle 22,2 30,10' \
        -draw 'rectangle 2,12 10,20' -draw 'rectangle 12,12 20,20' -draw 'rectangle 22,12 30,20' \
        -draw 'rectangle 2,22 10,30' -draw 'rectangle 12,22 20,30' -draw 'rectangle 22,22 30,30' \
        -fill none -stroke '#c02020' -strokewidth 2 -draw "polyline $points" \
        -fill '#20a020' -stroke none -draw "circle $first ${first%,*},$((${first#*,} + 3))" \
        PNG32:Matrix/$name.png
}
order H1 '6,6 16,6 26,6 6,16 16,16 26,16 6,26 16,26 26,26'
order H2 '6,26 16,26 26,26 6,16 16,16 26,16 6,6 16,6 26,6'
order H3 '26,6 16,6 6,6 26,16 16,16 6,16 26,26 16,26 6,26'
order H4 '26,26 16,26 6,26 26,16 16,16 6,16 26,6 16,6 6,6'
order H5 '6,6 16,6 26,6 26,16 16,16 6,16 6,26 16,26 26,26'
order H6 '26,26 16,26 6,26 6,16 16,16 26,16 26,6 16,6 6,6'
order H7 '26,6 16,6 6,6 6,16 16,16 26,16 26,26 16,26 6,26'
order H8 '6,26 16,26 26,26 26,16 16,16 6,16 6,6 16,6 26,6'
order V1 '6,6 6,16 6,26 16,6 16,16 16,26 26,6 26,16 26,26'
order V2 '6,26 6,16 6,6 16,26 16,16 16,6 26,26 26,16 26,6'
order V3 '26,6 26,16 26,26 16,6 16,16 16,26 6,6 6,16 6,26'
order V4 '26,26 26,16 26,6 16,26 16,16 16,6 6,26 6,16 6,6'
order V5 '6,6 6,16 6,26 16,26 16,16 16,6 26,6 26,16 26,26'
order V6 '6,26 6,16 6,6 16,6 16,16 16,26 26,26 26,16 26,6'
order V7 '26,26 26,16 26,6 16,6 16,16 16,26 6,26 6,16 6,6'
order V8 '26,6 26,16 26,26 16,26 16,16 16,6 6,6 6,16 6,26'
