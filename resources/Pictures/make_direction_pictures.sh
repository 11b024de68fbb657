#!/usr/bin/env bash
# Draws the faces of the two direction pickers and the font button's icon with ImageMagick into this
# folder (compiled in as ":/GTProject/Images/..."). Each face is 100 x 100 with the chosen direction
# lit in orange; the arrows sit inside the click zones of the pickers (the five-way one: centre
# 36..63, sides 12..35 / 64..87 beside it; the nine-way one: centre 40..59, sides 12..39 / 60..87,
# corners in the outer squares). Run it after a change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
mkdir -p Directions Icons
png=(-define png:exclude-chunks=date,time)
ink='#3a3f58'
off='#9aa4c8'
lit='#e57948'

# One face: the background card, then each shape filled lit or off. $1 the output, $2 the lit shape
# index, then the shapes (ImageMagick draw primitives) in index order.
face() {
    local out=$1 sel=$2
    shift 2
    local args=(-size 100x100 xc:none -fill '#f4f6ff' -stroke '#7a88b8' -strokewidth 2
                -draw 'roundrectangle 1,1 98,98 10,10' -stroke "$ink" -strokewidth 1)
    local i=0
    for shape in "$@"; do
        if [[ $i == "$sel" ]]; then args+=(-fill "$lit"); else args+=(-fill "$off"); fi
        args+=(-draw "$shape")
        i=$((i + 1))
    done
    "$im" "${args[@]}" "${png[@]}" "PNG32:Directions/$out.png"
}

# Five-way: centre disc, then left, right, up, down arrows.
five=('circle 49.5,49.5 49.5,38'
      'polygon 13,49.5 33,37 33,62'
      'polygon 86,49.5 66,37 66,62'
      'polygon 49.5,13 36,33 63,33'
      'polygon 49.5,86 36,66 63,66')
names=(Center Left Right Up Down)
for i in 0 1 2 3 4; do face "${names[$i]}" "$i" "${five[@]}"; done

# Nine-way, in direction order: centre, left, left-up, up, right-up, right, right-down, down,
# left-down. The side arrows keep to the side zones, the corner arrows to the outer corners.
nine=('circle 49.5,49.5 49.5,42'
      'polygon 13,49.5 37,41 37,58'
      'polygon 13,13 35,19 19,35'
      'polygon 49.5,13 41,37 58,37'
      'polygon 86,13 80,35 64,19'
      'polygon 86,49.5 62,41 62,58'
      'polygon 86,86 64,80 80,64'
      'polygon 49.5,86 41,62 58,62'
      'polygon 13,86 19,64 35,80')
names=(FullCenter FullLeft FullLeftUp FullUp FullRightUp FullRight FullRightDown FullDown FullLeftDown)
for i in 0 1 2 3 4 5 6 7 8; do face "${names[$i]}" "$i" "${nine[@]}"; done

# Font button, 24 x 24: a capital A over a small a, on a transparent ground.
"$im" -size 24x24 xc:none -fill "$ink" -font DejaVu-Serif-Bold -pointsize 19 -annotate +1+19 'A' \
    -fill '#2870c8' -font DejaVu-Serif -pointsize 13 -annotate +14+20 'a' "${png[@]}" PNG32:Icons/Font.png
