#!/usr/bin/env bash
# Draws the pictures of the add-fixtures dialog's patch tab with ImageMagick into this folder
# (compiled in as ":/GTProject/Images/..."): the universe tab mark, the tab's tool icons, the pan and
# tilt inversion marks, the library drag picture and the DIP-switch bank with its selector. Run it
# after a change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
png() { "$im" "$@"; }
mkdir -p Icons DipSwitch
ink='#3a3f58'

# Universe tabs: an XLR socket, 16 x 16.
png -size 16x16 xc:none -fill '#c8ccd8' -stroke "$ink" -strokewidth 1 -draw 'circle 8,8 8,1' \
    -fill "$ink" -stroke none -draw 'circle 5,6 5,5' -draw 'circle 11,6 11,5' -draw 'circle 8,11 8,10' \
    PNG32:Icons/XLR.png
# Rename: a pencil over a text line, 32 x 32.
png -size 32x32 xc:none -stroke "$ink" -strokewidth 2 -draw 'line 4,27 28,27' \
    -fill '#e0b020' -draw 'polygon 8,21 22,7 26,11 12,25' -fill '#f4c8a0' -draw 'polygon 8,21 12,25 6,27' \
    PNG32:Icons/Rename.png
# Remove: a red cross.
png -size 32x32 xc:none -stroke '#c02020' -strokewidth 5 -draw 'line 8,8 24,24' -draw 'line 24,8 8,24' \
    PNG32:Icons/Remove.png
# Import: a sheet with an arrow coming in.
png -size 32x32 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'polygon 12,3 25,3 29,7 29,29 12,29' \
    -stroke '#2870c8' -strokewidth 3 -draw 'line 2,16 19,16' -fill '#2870c8' -stroke none \
    -draw 'polygon 16,10 23,16 16,22' PNG32:Icons/Import.png
# Update: two turning arrows.
png -size 32x32 xc:none -fill none -stroke '#208020' -strokewidth 3 -draw 'arc 5,5 27,27 200,340' \
    -draw 'arc 5,5 27,27 20,160' -fill '#208020' -stroke none -draw 'polygon 24,4 30,12 21,13' \
    -draw 'polygon 8,28 2,20 11,19' PNG32:Icons/Update.png
# Edit a matrix: a grid of cells with a pencil.
png -size 32x32 xc:none -fill '#9abfb4' -stroke "$ink" -strokewidth 1 \
    -draw 'rectangle 3,3 11,11' -draw 'rectangle 13,3 21,11' -draw 'rectangle 3,13 11,21' \
    -draw 'rectangle 13,13 21,21' -fill '#e0b020' -strokewidth 2 -draw 'polygon 16,27 27,16 30,19 19,30' \
    PNG32:Icons/EditMatrix.png
# Pan and tilt inversion marks: a two-way arrow, across and upright.
png -size 16x16 xc:none -stroke '#c02020' -strokewidth 2 -draw 'line 3,8 13,8' -fill '#c02020' \
    -stroke none -draw 'polygon 0,8 5,3 5,13' -draw 'polygon 16,8 11,3 11,13' PNG32:Icons/InvPan.png
png -size 16x16 xc:none -stroke '#2870c8' -strokewidth 2 -draw 'line 8,3 8,13' -fill '#2870c8' \
    -stroke none -draw 'polygon 8,0 3,5 13,5' -draw 'polygon 8,16 3,11 13,11' PNG32:Icons/InvTilt.png
# A library profile on its way to a grid.
png -size 32x32 xc:none -fill '#8aa8e4' -stroke "$ink" -strokewidth 2 -draw 'roundrectangle 3,7 28,24 4,4' \
    -fill '#ffe680' -stroke none -draw 'circle 10,15 10,11' -draw 'circle 21,15 21,11' PNG32:Icons/DragProfile.png

# DIP switches: a red bank of ten slots, 88 x 32; the levers are drawn by the control over the
# slots (x 9 + 7n to 14 + 7n, n = 1 to 10, y 5 to 16). Below, the switch numbers' ticks.
bank=(-size 88x32 xc:none -fill '#c83030' -stroke '#701818' -strokewidth 1 -draw 'roundrectangle 1,1 86,30 3,3'
      -fill '#f4f6ff' -stroke none)
for n in $(seq 1 10); do
    bank+=(-draw "rectangle $((9 + 7 * n)),4 $((14 + 7 * n)),17")
    bank+=(-draw "rectangle $((11 + 7 * n)),21 $((12 + 7 * n)),$((21 + (n % 5 == 0 ? 6 : 3)))")
done
png "${bank[@]}" PNG32:DipSwitch/DipSwitch.png
# The reading selector, 30 x 32: its knob up for the 10-bit reading, down for the 9-bit one.
selector() {
    local top=$1 out=$2
    png -size 30x32 xc:none -fill '#3a3f58' -draw 'roundrectangle 9,1 20,30 3,3' \
        -fill '#f4f6ff' -stroke '#23263a' -draw "roundrectangle 6,$top 23,$((top + 12)) 2,2" \
        -fill '#c83030' -stroke none -draw "rectangle 9,$((top + 5)) 20,$((top + 7))" PNG32:"$out"
}
selector 2 DipSwitch/10Bit.png
selector 17 DipSwitch/9Bit.png
