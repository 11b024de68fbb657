#!/usr/bin/env bash
# Draws the pictures of the channel editor with ImageMagick: its own icons (compiled in as
# ":/GTProject/Images/Icons/..."; its Add is the profile tab's) and the preset and gobo pictures of
# the working folder
# (../WorkFolder/System/Presets and ../WorkFolder/System/Gobos, shipped beside the program). The
# preset pictures are 48 x 48: a tile of the family's colour with a symbol and a short label. Run it
# after a change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
png=(-define png:exclude-chunks=date,time)
font=DejaVu-Sans-Bold
ink='#3a3f58'
mkdir -p Icons

# Zoom buttons of the palettes, 22 x 22: a magnifier with minus or plus.
for z in In Out; do
    sign=(-draw 'line 5,9 13,9')
    [[ $z == In ]] && sign+=(-draw 'line 9,5 9,13')
    "$im" -size 22x22 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'circle 9,9 9,2' \
        -strokewidth 3 -draw 'line 14,14 20,20' -strokewidth 2 "${sign[@]}" "${png[@]}" \
        "PNG32:Icons/Zoom${z}List.png"
done
# The upward arrow beside the presets column, 24 wide: head, shaft (stretched) and foot.
"$im" -size 24x24 xc:none -fill "$ink" -draw 'polygon 12,1 23,16 15,16 15,23 9,23 9,16 1,16' \
    "${png[@]}" PNG32:Icons/VArrowTop.png
"$im" -size 24x8 xc:none -fill "$ink" -draw 'rectangle 9,0 14,7' "${png[@]}" PNG32:Icons/VArrowMid.png
"$im" -size 24x12 xc:none -fill "$ink" -draw 'rectangle 9,0 14,5' -draw 'rectangle 4,6 19,10' \
    "${png[@]}" PNG32:Icons/VArrowBot.png
# The automatic half colour: a square split in two with arrows pointing out to the neighbours.
"$im" -size 48x48 xc:'#ffffff' -fill '#d8d8e0' -draw 'rectangle 24,0 47,47' -fill "$ink" \
    -draw 'polygon 3,24 13,16 13,32' -draw 'polygon 44,24 34,16 34,32' -fill none -stroke '#a0a0b0' \
    -draw 'rectangle 0,0 47,47' -fill "$ink" -stroke none -font "$font" -pointsize 10 -gravity center \
    -annotate +0+0 'A' "${png[@]}" PNG32:Icons/HalfColor.png

presets=../WorkFolder/System/Presets
mkdir -p "$presets"/{Shutter,Dimmer,Iris,Zoom,Focus,Frost,Rotation,Prism,Colors,Lamp,Filter,Speed,Smoke,Auto}

# tile OUT BACKGROUND LABEL [DRAW...]: a rounded tile with the drawing and the label at the bottom.
tile() {
    local out=$1 bg=$2 text=$3
    shift 3
    "$im" -size 48x48 xc:none -fill "$bg" -stroke '#303040' -strokewidth 1 -draw 'roundrectangle 0,0 47,47 6,6' \
        -fill '#ffffff' -stroke '#ffffff' -strokewidth 2 "$@" -stroke none -fill '#ffffff' -font "$font" \
        -pointsize 9 -gravity south -annotate +0+2 "$text" "${png[@]}" "PNG32:$presets/$out.png"
}
ring=(-fill none -draw 'circle 24,20 24,8')
cw=(-fill none -draw 'arc 10,6 38,34 200,340' -fill '#ffffff' -draw 'polygon 35,10 40,19 30,18')
ccw=(-fill none -draw 'arc 10,6 38,34 200,340' -fill '#ffffff' -draw 'polygon 13,10 8,19 18,18')
both=(-fill none -draw 'arc 10,6 38,34 200,340' -fill '#ffffff' -draw 'polygon 35,10 40,19 30,18'
      -draw 'polygon 13,10 8,19 18,18')
index=(-fill none -draw 'circle 24,20 24,8' -draw 'line 24,20 24,9')
pulse_op=(-fill none -draw 'polyline 8,30 20,30 20,10 40,10')
pulse_cl=(-fill none -draw 'polyline 8,10 28,10 28,30 40,30')
pulse_2=(-fill none -draw 'polyline 6,30 14,30 14,10 22,10 22,30 30,30 30,10 38,10 38,30 42,30')

beam='#6a5a90' rot='#3060a0' prism='#5a7a40' lamp='#a06030' misc='#5a6070'
tile Shutter/ShutterOpen "$beam" OPEN -fill '#fff3b0' -draw 'rectangle 14,8 33,30'
tile Shutter/ShutterClose "$beam" CLOSED -fill '#20202a' -draw 'rectangle 14,8 33,30'
tile Shutter/BlackOutMoving "$beam" B.O. -fill none -draw 'line 10,20 38,20' -draw 'polygon 38,20 32,15 32,25'
tile Shutter/ShutterStrob "$beam" STROBE -fill '#fff3b0' -draw 'polygon 28,4 14,22 24,22 18,34 34,16 24,16'
tile Shutter/ShutterStrobOff "$beam" OFF -fill none -draw 'polygon 28,4 14,22 24,22 18,34 34,16 24,16' \
    -stroke '#ff5050' -draw 'line 10,6 38,34'
tile Shutter/ShutterStrobFlash "$beam" FLASH -fill '#fff3b0' -draw 'circle 24,20 24,10'
tile Dimmer/DimOpen "$beam" DIM "${pulse_op[@]}"
tile Dimmer/DimClose "$beam" DIM "${pulse_cl[@]}"
tile Dimmer/DimDouble "$beam" DIM "${pulse_2[@]}"
tile Iris/Iris "$beam" IRIS "${ring[@]}" -draw 'circle 24,20 24,14'
tile Iris/IrisPulsOp "$beam" IRIS "${pulse_op[@]}"
tile Iris/IrisPulsCl "$beam" IRIS "${pulse_cl[@]}"
tile Iris/IrisPulsDouble "$beam" IRIS "${pulse_2[@]}"
tile Zoom/Zoom "$beam" ZOOM -fill none -draw 'polygon 24,6 10,32 38,32'
tile Zoom/ZoomPulsOp "$beam" ZOOM "${pulse_op[@]}"
tile Zoom/ZoomPulsCl "$beam" ZOOM "${pulse_cl[@]}"
tile Zoom/ZoomPulsDouble "$beam" ZOOM "${pulse_2[@]}"
tile Focus/Focus "$beam" FOCUS -fill none -draw 'circle 24,20 24,10' -draw 'line 24,4 24,36' -draw 'line 8,20 40,20'
tile Frost/Frost "$beam" FROST -fill '#c8d8ff' -draw 'circle 24,20 24,10'
tile Frost/FrostPulsOp "$beam" FROST "${pulse_op[@]}"
tile Frost/FrostPulsCl "$beam" FROST "${pulse_cl[@]}"
tile Frost/FrostPulsDouble "$beam" FROST "${pulse_2[@]}"

for what in Color:COLOR GoboWheel:WHEEL Gobo:GOBO Prism:PRISM; do
    name=${what%%:*} text=${what##*:}
    [[ $name == Color ]] && name=Color
    tile "Rotation/${name}RotRight" "$rot" "$text" "${cw[@]}"
    tile "Rotation/${name}RotLeft" "$rot" "$text" "${ccw[@]}"
    tile "Rotation/${name}Rot" "$rot" "$text" "${both[@]}"
done
tile Rotation/GoboIndex "$rot" INDEX "${index[@]}"
tile Rotation/GoboShake "$rot" SHAKE -fill none -draw 'polyline 8,20 14,12 20,28 26,12 32,28 38,20'
tile Rotation/PrismIndex "$rot" INDEX "${index[@]}" -draw 'polygon 24,12 16,26 32,26'
tile Rotation/RollerRight "$rot" ROLLER "${cw[@]}"
tile Rotation/RollerLeft "$rot" ROLLER "${ccw[@]}"
tile Rotation/Roller "$rot" ROLLER "${both[@]}"
tile Rotation/RollerIndex "$rot" ROLLER "${index[@]}"
tile Rotation/RotRight "$rot" ROT "${cw[@]}"
tile Rotation/RotLeft "$rot" ROT "${ccw[@]}"
tile Rotation/Rotation "$rot" ROT "${both[@]}"
tile Rotation/RotIndex "$rot" ROT "${index[@]}"
tile Rotation/RotOff "$rot" OFF "${both[@]}" -stroke '#ff5050' -draw 'line 10,6 38,34'

# Prisms: the facet count as dots around the centre; C adds a centre dot, L a line of facets.
prism_tile() {
    local name=$1 n=$2 extra=$3 draw=() i x y
    for ((i = 0; i < n; ++i)); do
        x=$(awk -v i="$i" -v n="$n" 'BEGIN { printf "%d", 24 + 11 * cos(6.2832 * i / n) }')
        y=$(awk -v i="$i" -v n="$n" 'BEGIN { printf "%d", 19 + 11 * sin(6.2832 * i / n) }')
        draw+=(-draw "circle $x,$y $x,$((y + 4))")
    done
    [[ $extra == *C* ]] && draw+=(-draw 'circle 24,19 24,23')
    [[ $extra == *L* ]] && draw+=(-draw 'line 6,36 42,36')
    tile "Prism/Prism$name" "$prism" "$name" -fill '#ffffff' "${draw[@]}"
}
prism_tile 2F 2 ''
prism_tile 3F 3 ''
prism_tile 4F 4 ''
prism_tile 5F 5 ''
prism_tile 5FC 5 C
prism_tile 3FC 3 C
prism_tile 3FL 3 L
prism_tile 4FC 4 C
prism_tile 4FL 4 L
prism_tile 5FCL 5 CL
prism_tile 5FL 5 L

# Undefined colour-wheel slots: a disc of a colour of its own, the number on it.
colors=('#ff2020' '#ff8020' '#ffd020' '#a0e020' '#20c020' '#20c0a0' '#20c0ff' '#2060ff' '#6020ff' '#c020ff'
        '#ff20a0' '#ff8080' '#ffd0a0' '#c0ffc0' '#a0e0ff' '#c0a0ff' '#ffffff' '#c0c0c0' '#806040' '#404040')
for k in $(seq 1 20); do
    "$im" -size 48x48 xc:none -fill "${colors[k - 1]}" -stroke '#303040' -strokewidth 1 -draw 'circle 24,24 24,2' \
        -stroke none -fill '#000000' -font "$font" -pointsize 12 -gravity center -annotate +0+0 "$k" \
        "${png[@]}" "PNG32:$presets/Colors/Color$k.png"
done

tile Lamp/LampOn "$lamp" ON -fill '#fff3b0' -draw 'circle 24,18 24,8' -draw 'rectangle 20,28 28,32'
tile Lamp/LampOff "$lamp" OFF -fill '#20202a' -draw 'circle 24,18 24,8' -draw 'rectangle 20,28 28,32'
tile Lamp/Reset "$lamp" RESET "${both[@]}"
tile Filter/Filter "$misc" FILTER -fill '#a0c0ff' -draw 'rectangle 12,8 36,30'
tile Speed/Speed "$misc" SPEED -fill none -draw 'arc 8,6 40,38 180,360' -draw 'line 24,22 34,10'
tile Smoke/Smoke "$misc" SMOKE -fill '#d0d0d8' -draw 'circle 18,22 18,14' -draw 'circle 30,18 30,10'
tile Smoke/SmokeOff "$misc" OFF -fill '#d0d0d8' -draw 'circle 18,22 18,14' -draw 'circle 30,18 30,10' \
    -stroke '#ff5050' -draw 'line 10,6 38,34'
tile Sound "$misc" SOUND -fill '#ffffff' -draw 'polygon 10,14 18,14 26,6 26,34 18,26 10,26'
tile Color "$misc" COLOR -fill '#ff3030' -draw 'circle 18,16 18,8' -fill '#30d030' -draw 'circle 30,16 30,8' \
    -fill '#3060ff' -draw 'circle 24,26 24,18'
tile Movement "$misc" MOVE -fill none -draw 'line 24,4 24,36' -draw 'line 6,20 42,20'
tile Fan10 "$misc" FAN10 -fill '#ffffff' -draw 'ellipse 24,12 5,8 0,360' -draw 'ellipse 24,28 5,8 0,360'
tile Fan100 "$misc" FAN100 -fill '#ffffff' -draw 'ellipse 24,12 5,8 0,360' -draw 'ellipse 24,28 5,8 0,360' \
    -draw 'ellipse 14,20 8,5 0,360' -draw 'ellipse 34,20 8,5 0,360'
tile FanOff "$misc" OFF -fill '#ffffff' -draw 'ellipse 24,12 5,8 0,360' -draw 'ellipse 24,28 5,8 0,360' \
    -stroke '#ff5050' -draw 'line 10,6 38,34'
for k in $(seq 1 10); do
    tile "Auto/Auto$k" "$misc" AUTO -stroke none -pointsize 16 -gravity center -annotate +0-4 "$k" -gravity north
done

# Gobos, 64 x 64: white shapes on black, a few in each folder of the gobo palettes.
gobos=../WorkFolder/System/Gobos
mkdir -p "$gobos"/{Classic,Color,Filter,Glass}
gobo() {
    local out=$1
    shift
    "$im" -size 64x64 xc:'#000000' -fill '#ffffff' -stroke none "$@" "${png[@]}" "PNG32:$gobos/$out.png"
}
gobo Star -draw 'polygon 32,4 39,24 60,24 43,37 50,58 32,45 14,58 21,37 4,24 25,24'
gobo Dots -draw 'circle 20,20 20,12' -draw 'circle 44,20 44,12' -draw 'circle 20,44 20,36' -draw 'circle 44,44 44,36'
gobo Ring -fill none -stroke '#ffffff' -strokewidth 8 -draw 'circle 32,32 32,10'
gobo Bars -draw 'rectangle 8,6 16,58' -draw 'rectangle 28,6 36,58' -draw 'rectangle 48,6 56,58'
gobo Classic/Flower -draw 'circle 32,18 32,8' -draw 'circle 18,32 8,32' -draw 'circle 46,32 56,32' \
    -draw 'circle 32,46 32,56' -fill '#000000' -draw 'circle 32,32 32,26'
gobo Classic/Spiral -fill none -stroke '#ffffff' -strokewidth 5 -draw 'arc 10,10 54,54 0,270' \
    -draw 'arc 20,20 44,44 90,360'
gobo Classic/Triangle -draw 'polygon 32,6 58,54 6,54'
gobo Color/Sunset -fill '#ff6020' -draw 'circle 32,40 32,16' -fill '#ffd040' -draw 'rectangle 0,44 63,63'
gobo Color/Sea -fill '#2060ff' -draw 'rectangle 0,32 63,63' -fill '#40d0ff' -draw 'circle 32,20 32,10'
gobo Filter/Gradient -fill none -draw 'rectangle 0,0 63,63' -fill 'gradient:#ffffff-#000000' \
    -draw 'rectangle 0,0 63,63'
gobo Filter/Grid -draw 'rectangle 0,14 63,18' -draw 'rectangle 0,44 63,48' -draw 'rectangle 14,0 18,63' \
    -draw 'rectangle 44,0 48,63'
gobo Glass/Shards -fill '#80c0ff' -draw 'polygon 4,4 30,10 12,34' -fill '#ff80c0' -draw 'polygon 34,6 60,8 44,40' \
    -fill '#c0ff80' -draw 'polygon 8,44 40,36 28,60'
gobo Glass/Bubbles -fill '#a0e0ff' -draw 'circle 20,24 20,10' -fill '#ffe0a0' -draw 'circle 44,40 44,28'
