#!/usr/bin/env bash
# Draws the pictures of the effects panel with ImageMagick into this folder (compiled in as
# ":/GTProject/Images/..."): the eight effect kinds, 49 x 49, and the sequencer's two direction
# arrows. Run it after a change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
mkdir -p Icons Effects
ink='#3a3f58'
card=(-size 49x49 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'roundrectangle 2,2 46,46 7,7')
png=(-define png:exclude-chunks=date,time)

# Gradient: a bar running from red through green to blue.
"$im" "${card[@]}" \( -size 36x20 -define gradient:direction=East gradient:'#ff3030'-'#3060ff' \) -geometry +7+15 -composite \
    -fill none -stroke "$ink" -strokewidth 1 -draw 'rectangle 7,15 42,34' "${png[@]}" PNG32:Effects/Gradient.png

# Sequencer: a row of coloured lamps, one lit brighter, with a run arrow below.
"$im" "${card[@]}" -stroke "$ink" -strokewidth 1 \
    -fill '#ff3030' -draw 'circle 11,20 11,15' -fill '#ffd040' -draw 'circle 20,20 20,15' \
    -fill '#30c030' -draw 'circle 29,20 29,15' -fill '#3060ff' -draw 'circle 38,20 38,15' \
    -stroke '#2870c8' -strokewidth 3 -draw 'line 9,35 34,35' -fill '#2870c8' -stroke none \
    -draw 'polygon 33,30 41,35 33,40' "${png[@]}" PNG32:Effects/Color.png

# Curve: one period of a wave over a base line.
wave=""
for x in $(seq 6 2 42); do
    y=$(awk -v x="$x" 'BEGIN { printf "%d", 24 - 13 * sin((x - 6) / 36 * 6.2832) }')
    wave+="$x,$y "
done
"$im" "${card[@]}" -stroke '#b0b8d0' -strokewidth 1 -draw 'line 6,24 42,24' \
    -fill none -stroke '#d03030' -strokewidth 3 -draw "polyline $wave" "${png[@]}" PNG32:Effects/Curve.png

# Pan / tilt: a moving head's beam sweeping between two arrows.
"$im" "${card[@]}" -fill "$ink" -stroke none -draw 'roundrectangle 18,30 30,40 2,2' \
    -fill '#ffe68090' -draw 'polygon 22,30 26,30 40,10 10,10' \
    -stroke '#2870c8' -strokewidth 2 -draw 'line 8,24 16,24' -draw 'line 32,24 40,24' -fill '#2870c8' \
    -stroke none -draw 'polygon 5,24 10,20 10,28' -draw 'polygon 43,24 38,20 38,28' "${png[@]}" PNG32:Effects/PanTilt.png

# Matrix: a 4 x 4 grid of coloured cells.
grid=()
colors=('#ff3030' '#ffd040' '#30c030' '#3060ff')
for r in 0 1 2 3; do
    for c in 0 1 2 3; do
        x=$((8 + c * 9)); y=$((8 + r * 9))
        grid+=(-fill "${colors[$(((r + c) % 4))]}" -draw "rectangle $x,$y $((x + 7)),$((y + 7))")
    done
done
"$im" "${card[@]}" -stroke none "${grid[@]}" "${png[@]}" PNG32:Effects/Matrix.png

# Animated: a film strip with three frames of a growing disc.
"$im" "${card[@]}" -fill "$ink" -stroke none -draw 'rectangle 6,12 42,36' -fill '#f4f6ff' \
    -draw 'rectangle 8,14 10,16' -draw 'rectangle 8,32 10,34' -draw 'rectangle 38,14 40,16' \
    -draw 'rectangle 38,32 40,34' -fill '#8fd0ff' -draw 'rectangle 13,17 20,31' -draw 'rectangle 22,17 29,31' \
    -draw 'rectangle 31,17 36,31' -fill '#ff7020' -draw 'circle 16,24 16,22' -draw 'circle 25,24 25,21' \
    -draw 'circle 33,24 33,20' "${png[@]}" PNG32:Effects/GIF.png

# Media: a screen with a play mark.
"$im" "${card[@]}" -fill "$ink" -stroke none -draw 'roundrectangle 6,10 42,36 3,3' \
    -fill '#2870c8' -draw 'rectangle 9,13 39,33' -fill '#f4f6ff' -draw 'polygon 20,16 32,23 20,30' \
    -fill "$ink" -draw 'rectangle 20,37 28,40' "${png[@]}" PNG32:Effects/Media.png

# Text: a capital A over a row of cells.
"$im" "${card[@]}" -fill '#d03030' -stroke none -draw 'polygon 14,34 22,8 27,8 35,34 30,34 24,14 19,34' \
    -draw 'rectangle 19,24 30,28' -fill '#8aa8e4' -draw 'rectangle 8,37 14,41' -draw 'rectangle 16,37 22,41' \
    -draw 'rectangle 24,37 30,41' -draw 'rectangle 32,37 38,41' "${png[@]}" PNG32:Effects/Text.png

# Direction of the sequencer: an arrow to the left or to the right, 24 x 16.
"$im" -size 24x16 xc:none -stroke "$ink" -strokewidth 3 -draw 'line 8,8 21,8' -fill "$ink" -stroke none \
    -draw 'polygon 1,8 9,2 9,14' "${png[@]}" PNG32:Icons/DirLeft.png
"$im" -size 24x16 xc:none -stroke "$ink" -strokewidth 3 -draw 'line 2,8 15,8' -fill "$ink" -stroke none \
    -draw 'polygon 22,8 14,2 14,14' "${png[@]}" PNG32:Icons/DirRight.png

# Edit modes of the pan/tilt editor's toolbar, 24 x 24: an arrow pointer (select and drag), a green
# start ring with a play mark, a dashed box with its corner handles (move or stretch), and a path
# point with a plus or a minus.
dot=(-fill '#f7b683' -stroke "$ink" -strokewidth 1 -draw 'rectangle 4,9 11,16')
"$im" -size 24x24 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 1.5 \
    -draw 'polygon 6,3 6,20 10,16 13,22 16,21 13,15 19,15' "${png[@]}" PNG32:Icons/DefaultMode.png
"$im" -size 24x24 xc:none -fill none -stroke '#20a040' -strokewidth 2.5 -draw 'circle 12,12 12,3' \
    -fill "$ink" -stroke none -draw 'polygon 9,7 17,12 9,17' "${png[@]}" PNG32:Icons/StartMode.png
"$im" -size 24x24 xc:none -fill none -stroke '#005aa0' -strokewidth 1 -draw 'stroke-dasharray 2 2' \
    -draw 'rectangle 4,4 19,19' -stroke none -fill '#005aa0' -draw 'rectangle 2,2 5,5' -draw 'rectangle 18,2 21,5' \
    -draw 'rectangle 2,18 5,21' -draw 'rectangle 18,18 21,21' -fill '#f7b683' -stroke "$ink" \
    -draw 'rectangle 9,9 14,14' "${png[@]}" PNG32:Icons/MoveMode.png
"$im" -size 24x24 xc:none "${dot[@]}" -stroke '#208020' -strokewidth 3 -draw 'line 13,12 23,12' \
    -draw 'line 18,7 18,17' "${png[@]}" PNG32:Icons/AddMode.png
"$im" -size 24x24 xc:none "${dot[@]}" -stroke '#c02020' -strokewidth 3 -draw 'line 13,12 23,12' \
    "${png[@]}" PNG32:Icons/RemoveMode.png
