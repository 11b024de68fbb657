#!/usr/bin/env bash
# Draws the program's own pictures (splash, program icon, small arrows and tab marks) with
# ImageMagick into this folder; they are compiled in as ":/GTProject/Images/...". Run it after a
# change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
mkdir -p OEM Icons

# Splash: a light card with rounded corners (the corners are cut out of the window), a spotlight
# throwing a cone of light on three mixing colour discs. The message is written at the top right
# and the version in the box (190, 235)-(269, 274), so both places stay light.
"$im" -size 280x330 xc:none \
    -fill '#f4f6ff' -stroke '#7a88b8' -strokewidth 2 -draw 'roundrectangle 1,1 278,328 26,26' \
    -stroke none -fill '#fff3b0c0' -draw 'polygon 52,70 86,58 240,226 100,262' \
    -fill '#ff303080' -draw 'circle 132,196 132,236' \
    -fill '#30d03080' -draw 'circle 164,196 164,236' \
    -fill '#3060ff80' -draw 'circle 148,222 148,262' \
    -fill '#3a3f58' -draw 'roundrectangle 26,40 80,84 8,8' \
    -fill '#3a3f58' -draw 'rectangle 44,84 60,108' \
    -fill '#3a3f58' -draw 'rectangle 30,106 74,114' \
    -fill '#ffe680' -draw 'polygon 76,52 90,60 82,78 70,72' \
    -fill '#7a88b8' -draw 'rectangle 180,230 276,230' \
    -fill '#ff3030' -draw 'rectangle 26,300 96,304' \
    -fill '#30c030' -draw 'rectangle 104,300 174,304' \
    -fill '#3060ff' -draw 'rectangle 182,300 252,304' \
    PNG32:OEM/SplashBravelune.png

# Program icon: a round lamp face with a warm lens on a rounded square.
"$im" -size 64x64 xc:none \
    -fill '#3a3f58' -draw 'roundrectangle 2,2 61,61 12,12' \
    -fill '#ffe680' -draw 'circle 32,32 32,12' \
    -fill '#ff3030a0' -draw 'circle 26,28 26,38' \
    -fill '#30d030a0' -draw 'circle 38,28 38,38' \
    -fill '#3060ffa0' -draw 'circle 32,38 32,48' \
    PNG32:OEM/IconBravelune.png

# Small arrows of the split bar, 16 x 16.
"$im" -size 16x16 xc:none -fill '#3a3f58' -draw 'polygon 10,3 10,13 4,8' PNG32:Icons/SmallLeft.png
"$im" -size 16x16 xc:none -fill '#3a3f58' -draw 'polygon 6,3 6,13 12,8' PNG32:Icons/SmallRight.png

# Tab marks of the scenes and programs lists.
"$im" -size 16x16 xc:none -fill '#3060ff' -stroke '#1a3080' -draw 'circle 8,8 8,2' PNG32:Icons/Blue.png
"$im" -size 16x16 xc:none -fill '#30c030' -stroke '#186018' -draw 'circle 8,8 8,2' PNG32:Icons/Green.png
