#!/usr/bin/env bash
# Draws the program's own pictures (splash, program icon, small arrows and tab marks) with
# ImageMagick into this folder; they are compiled in as ":/GTProject/Images/...". Run it after a
# change here and commit the PNG files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
mkdir -p OEM Icons
# Written with these options a picture carries no time stamp, so that drawing it again changes no
# file. The older pictures above the line that says so further down still carry theirs.
png=(-define png:exclude-chunks=date,time)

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

# Icons of the main window's menus and toolbar, 32 x 32: a blank sheet, an open folder, a floppy
# disk, a door with an arrow, level bars, a star-burst, a chip with pins, a phone, "IP", a gear, an
# "i" in a circle, a key cap and a book.
ink='#3a3f58'
"$im" -size 32x32 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 \
    -draw 'polygon 7,3 20,3 26,9 26,29 7,29' -fill '#dfe4f6' -draw 'polygon 20,3 20,9 26,9' \
    -stroke '#208020' -strokewidth 3 -draw 'line 11,19 21,19' -draw 'line 16,14 16,24' PNG32:Icons/New.png
"$im" -size 32x32 xc:none -fill '#e8c060' -stroke '#7a5a18' -strokewidth 2 \
    -draw 'polygon 3,8 12,8 15,11 27,11 27,27 3,27' -fill '#f8dc88' -draw 'polygon 7,15 30,15 26,27 3,27' \
    PNG32:Icons/Open.png
"$im" -size 32x32 xc:none -fill '#4a68c8' -stroke "$ink" -strokewidth 2 \
    -draw 'polygon 4,4 24,4 28,8 28,28 4,28' -fill '#f4f6ff' -draw 'rectangle 9,4 22,12' \
    -fill '#dfe4f6' -draw 'rectangle 8,17 24,28' -fill "$ink" -stroke none -draw 'rectangle 18,6 20,10' \
    PNG32:Icons/Save.png
"$im" -size 32x32 xc:none -fill '#c89858' -stroke '#6a4a20' -strokewidth 2 -draw 'rectangle 5,3 19,29' \
    -fill "$ink" -stroke none -draw 'circle 15,17 15,15' \
    -stroke '#c02020' -strokewidth 3 -draw 'line 18,16 29,16' -fill '#c02020' -stroke none \
    -draw 'polygon 25,11 31,16 25,21' PNG32:Icons/Exit.png
"$im" -size 32x32 xc:none -fill '#30a030' -stroke '#186018' -strokewidth 1 \
    -draw 'rectangle 3,18 8,29' -draw 'rectangle 10,10 15,29' -fill '#e0b020' -stroke '#806010' \
    -draw 'rectangle 17,5 22,29' -fill '#d03030' -stroke '#801818' -draw 'rectangle 24,14 29,29' \
    PNG32:Icons/Levels.png
"$im" -size 32x32 xc:none -fill '#ffd040' -stroke '#a06010' -strokewidth 2 \
    -draw 'polygon 16,2 19,11 29,8 22,16 29,24 19,21 16,30 13,21 3,24 10,16 3,8 13,11' \
    -fill '#ff7020' -stroke none -draw 'circle 16,16 16,11' PNG32:Icons/Live.png
"$im" -size 32x32 xc:none -stroke "$ink" -strokewidth 2 \
    -draw 'line 6,9 26,9' -draw 'line 6,16 26,16' -draw 'line 6,23 26,23' \
    -draw 'line 11,4 11,28' -draw 'line 21,4 21,28' -fill '#50b0a0' -draw 'roundrectangle 8,7 24,25 3,3' \
    -fill '#f4f6ff' -stroke none -draw 'circle 16,16 16,12' PNG32:Icons/StandAlone.png
"$im" -size 32x32 xc:none -fill "$ink" -stroke none -draw 'roundrectangle 9,2 23,30 3,3' \
    -fill '#8fd0ff' -draw 'rectangle 11,6 21,24' -fill '#f4f6ff' -draw 'circle 16,27 16,26' \
    PNG32:Icons/SmartPhone.png
"$im" -size 32x32 xc:none -fill '#2870c8' -stroke '#184080' -strokewidth 2 \
    -draw 'roundrectangle 2,6 29,26 5,5' -fill '#ffffff' -stroke none \
    -draw 'rectangle 8,11 10,21' -draw 'rectangle 14,11 16,21' -draw 'rectangle 14,11 22,13' \
    -draw 'rectangle 20,11 22,17' -draw 'rectangle 14,15 22,17' PNG32:Icons/ip.png
"$im" -size 32x32 xc:none -fill '#8a94b0' -stroke "$ink" -strokewidth 2 \
    -draw 'polygon 14,2 18,2 19,7 23,9 27,6 29,9 26,13 27,18 31,19 30,23 25,23 22,27 24,31 20,31 17,27 12,27 10,31 6,30 7,25 3,22 2,18 6,16 5,11 2,8 5,5 9,8 12,6' \
    -fill '#f4f6ff' -draw 'circle 16,16 16,11' PNG32:Icons/Options.png
"$im" -size 32x32 xc:none -fill '#2870c8' -stroke '#184080' -strokewidth 2 -draw 'circle 16,16 16,2' \
    -fill '#ffffff' -stroke none -draw 'circle 16,9 16,7' -draw 'rectangle 14,13 18,25' PNG32:Icons/About.png
"$im" -size 32x32 xc:none -fill '#dfe4f6' -stroke "$ink" -strokewidth 2 \
    -draw 'roundrectangle 3,5 29,27 5,5' -fill '#f4f6ff' -draw 'roundrectangle 6,7 26,22 4,4' \
    -fill "$ink" -stroke none -draw 'polygon 12,11 16,11 16,18 20,18 20,20 12,20' PNG32:Icons/ShortCut.png
"$im" -size 32x32 xc:none -fill '#c03030' -stroke '#601818' -strokewidth 2 \
    -draw 'roundrectangle 5,3 27,29 2,2' -fill '#f4f6ff' -stroke none -draw 'rectangle 8,24 27,27' \
    -fill '#ffffff' -draw 'rectangle 11,8 23,13' PNG32:Icons/Manual.png

# Toolbar icons of the scene, program and step panels, 32 x 32: a list card with a plus or minus
# (scenes), a row strip with a plus or minus (steps), play and stop, scissors, two sheets, a sheet
# on a board, and a clock.
card=(-fill '#f4f6ff' -stroke '#3a3f58' -strokewidth 2 -draw 'roundrectangle 3,5 24,27 3,3'
      -stroke '#7a88b8' -draw 'line 7,11 20,11' -draw 'line 7,16 20,16' -draw 'line 7,21 16,21')
strip=(-fill '#f4f6ff' -stroke '#3a3f58' -strokewidth 2 -draw 'rectangle 2,10 25,21'
       -stroke '#7a88b8' -draw 'line 10,10 10,21' -draw 'line 18,10 18,21')
plus=(-stroke '#208020' -strokewidth 4 -draw 'line 19,24 31,24' -draw 'line 25,18 25,30')
minus=(-stroke '#c02020' -strokewidth 4 -draw 'line 19,24 31,24')
"$im" -size 32x32 xc:none "${card[@]}" "${plus[@]}" PNG32:Icons/AddScene.png
"$im" -size 32x32 xc:none "${card[@]}" "${minus[@]}" PNG32:Icons/DelScene.png
"$im" -size 32x32 xc:none "${strip[@]}" "${plus[@]}" PNG32:Icons/AddStep.png
"$im" -size 32x32 xc:none "${strip[@]}" "${minus[@]}" PNG32:Icons/DelStep.png
"$im" -size 32x32 xc:none -fill '#30a030' -stroke '#186018' -strokewidth 2 -draw 'polygon 9,5 27,16 9,27' \
    PNG32:Icons/Play.png
"$im" -size 32x32 xc:none -fill '#d03030' -stroke '#801818' -strokewidth 2 \
    -draw 'roundrectangle 7,7 25,25 3,3' PNG32:Icons/Stop.png
# Pause (two bars) and Record (a red dot) of the media effect's player.
"$im" -size 32x32 xc:none -fill '#3060c0' -stroke '#1a3080' -strokewidth 2 \
    -draw 'roundrectangle 8,6 14,26 2,2' -draw 'roundrectangle 18,6 24,26 2,2' PNG32:Icons/Pause.png
"$im" -size 32x32 xc:none -fill '#e02020' -stroke '#801818' -strokewidth 2 -draw 'circle 16,16 16,6' \
    PNG32:Icons/Record.png
"$im" -size 32x32 xc:none -stroke '#3a3f58' -strokewidth 3 -draw 'line 9,4 22,22' -draw 'line 23,4 10,22' \
    -fill none -stroke '#c03030' -draw 'circle 8,25 8,21' -draw 'circle 24,25 24,21' PNG32:Icons/Cut.png
"$im" -size 32x32 xc:none -fill '#dfe4f6' -stroke '#3a3f58' -strokewidth 2 -draw 'rectangle 4,3 19,22' \
    -fill '#f4f6ff' -draw 'rectangle 12,10 27,29' -stroke '#7a88b8' -draw 'line 15,16 24,16' \
    -draw 'line 15,21 24,21' PNG32:Icons/Copy.png
"$im" -size 32x32 xc:none -fill '#c89858' -stroke '#6a4a20' -strokewidth 2 -draw 'roundrectangle 4,5 24,29 3,3' \
    -fill '#3a3f58' -stroke none -draw 'rectangle 10,3 18,8' -fill '#f4f6ff' -stroke '#3a3f58' \
    -draw 'rectangle 13,12 28,30' PNG32:Icons/Paste.png
"$im" -size 32x32 xc:none -fill '#f4f6ff' -stroke '#3a3f58' -strokewidth 2 -draw 'circle 16,16 16,3' \
    -strokewidth 3 -draw 'line 16,16 16,8' -draw 'line 16,16 22,19' PNG32:Icons/Time.png

# Pages of the options dialog, 64 x 48: sliders on a panel (General), a star-burst over a button
# grid (Live Board), an interface box with its DMX sockets and USB plug (Device), and a MIDI socket
# beside a phone (Midi).
mkdir -p Options
"$im" -size 64x48 xc:none -fill '#dfe4f6' -stroke "$ink" -strokewidth 2 -draw 'roundrectangle 6,4 57,43 6,6' \
    -stroke '#7a88b8' -draw 'line 18,10 18,37' -draw 'line 32,10 32,37' -draw 'line 46,10 46,37' \
    -fill '#3060ff' -stroke "$ink" -strokewidth 1 -draw 'rectangle 13,26 23,31' -draw 'rectangle 27,13 37,18' \
    -draw 'rectangle 41,21 51,26' PNG32:Options/General.png
"$im" -size 64x48 xc:none -fill '#3a3f58' -stroke none -draw 'roundrectangle 4,8 59,45 5,5' \
    -fill '#30c030' -draw 'rectangle 9,13 22,24' -fill '#ff7020' -draw 'rectangle 25,13 38,24' \
    -fill '#3060ff' -draw 'rectangle 9,28 22,39' -fill '#e0b020' -draw 'rectangle 25,28 38,39' \
    -fill '#ffd040' -stroke '#a06010' -strokewidth 1 \
    -draw 'polygon 50,2 53,12 62,11 55,18 61,26 51,22 46,30 45,20 37,17 45,13' PNG32:Options/Live.png
"$im" -size 64x48 xc:none -fill '#50b0a0' -stroke "$ink" -strokewidth 2 -draw 'roundrectangle 6,12 50,40 4,4' \
    -fill '#f4f6ff' -draw 'circle 18,26 18,20' -draw 'circle 38,26 38,20' -fill "$ink" -stroke none \
    -draw 'circle 18,26 18,24' -draw 'circle 38,26 38,24' -fill '#8a94b0' -stroke "$ink" -strokewidth 1 \
    -draw 'rectangle 50,22 60,30' -fill '#d03030' -stroke none -draw 'circle 12,17 12,16' PNG32:Options/Device.png
"$im" -size 64x48 xc:none -fill '#3a3f58' -stroke none -draw 'circle 21,24 21,5' -fill '#f4f6ff' \
    -draw 'circle 21,24 21,8' -fill "$ink" -draw 'circle 12,24 12,22' -draw 'circle 30,24 30,22' \
    -draw 'circle 21,15 21,13' -draw 'circle 15,17 15,15' -draw 'circle 27,17 27,15' \
    -draw 'rectangle 19,36 23,40' -fill "$ink" -draw 'roundrectangle 42,6 58,44 3,3' -fill '#8fd0ff' \
    -draw 'rectangle 44,10 56,36' -fill '#f4f6ff' -draw 'circle 50,40 50,39' PNG32:Options/MidiPhone.png

# Stand-alone scene tables and trigger editor, 16 x 16: arrows moving scenes out of and into the
# memory (one or all), "remove", a small push button, a remote control, a contact, a DMX-in plug, a
# repeat loop and a clock; the fade ramp, loop and jump of a scene's properties.
mkdir -p Live StandAlone
arrow=(-fill '#3a3f58' -stroke none)
"$im" -size 16x16 xc:none "${arrow[@]}" -draw 'polygon 8,1 14,7 10,7 10,9 6,9 6,7 2,7' \
    -draw 'polygon 8,7 14,13 10,13 10,15 6,15 6,13 2,13' PNG32:Icons/AllUp.png
"$im" -size 16x16 xc:none "${arrow[@]}" -draw 'polygon 8,2 14,9 10,9 10,14 6,14 6,9 2,9' PNG32:Icons/Up.png
"$im" -size 16x16 xc:none "${arrow[@]}" -draw 'polygon 8,14 14,7 10,7 10,2 6,2 6,7 2,7' PNG32:Icons/Down.png
"$im" -size 16x16 xc:none "${arrow[@]}" -draw 'polygon 8,9 14,3 10,3 10,1 6,1 6,3 2,3' \
    -draw 'polygon 8,15 14,9 10,9 10,7 6,7 6,9 2,9' PNG32:Icons/AllDown.png
"$im" -size 16x16 xc:none -fill '#8a94b0' -stroke '#3a3f58' -strokewidth 1 -draw 'roundrectangle 1,4 14,14 3,3' \
    -fill '#f4f6ff' -draw 'roundrectangle 3,2 12,10 3,3' PNG32:StandAlone/SmallButton.png
"$im" -size 16x16 xc:none -fill '#3a3f58' -stroke none -draw 'roundrectangle 4,1 11,15 2,2' \
    -fill '#d03030' -draw 'circle 7.5,4 7.5,2.5' -fill '#f4f6ff' -draw 'rectangle 6,7 9,8' \
    -draw 'rectangle 6,10 9,11' PNG32:StandAlone/Remote.png
"$im" -size 16x16 xc:none -stroke '#3a3f58' -strokewidth 2 -draw 'line 1,12 5,12' -draw 'line 11,12 15,12' \
    -draw 'line 5,12 11,6' -fill '#e0b020' -stroke '#806010' -strokewidth 1 -draw 'circle 5,12 5,10' \
    -draw 'circle 11,12 11,10' PNG32:StandAlone/Contact.png
"$im" -size 16x16 xc:none -fill '#dfe4f6' -stroke '#3a3f58' -strokewidth 1 -draw 'circle 10,8 10,2' \
    -fill '#3a3f58' -stroke none -draw 'circle 8,6 8,5' -draw 'circle 12,6 12,5' -draw 'circle 10,11 10,10' \
    -fill '#208020' -draw 'polygon 0,5 3,5 3,3 6,8 3,13 3,11 0,11' PNG32:StandAlone/DmxIn.png
"$im" -size 16x16 xc:none -fill none -stroke '#2870c8' -strokewidth 2 -draw 'arc 2,2 14,14 200,520' \
    -fill '#2870c8' -stroke none -draw 'polygon 1,3 7,4 2,9' PNG32:StandAlone/Repeat.png
"$im" -size 16x16 xc:none -fill '#f4f6ff' -stroke '#3a3f58' -strokewidth 1.5 -draw 'circle 8,8 8,1.5' \
    -strokewidth 1.5 -draw 'line 8,8 8,4' -draw 'line 8,8 11,10' PNG32:StandAlone/Clock.png
"$im" -size 16x16 xc:none -fill '#e0b020' -stroke '#806010' -strokewidth 1 -draw 'polygon 1,14 14,14 14,2' \
    PNG32:Live/Fade.png
"$im" -size 16x16 xc:none -fill none -stroke '#208020' -strokewidth 2 -draw 'ellipse 8,8 6,4 0,360' \
    -fill '#208020' -stroke none -draw 'polygon 9,1 14,4 9,7' PNG32:Live/Loop.png
"$im" -size 16x16 xc:none -fill none -stroke '#c05010' -strokewidth 2 -draw 'bezier 2,14 3,3 12,3 12,10' \
    -fill '#c05010' -stroke none -draw 'polygon 8,9 15,9 12,15' PNG32:Live/Jump.png

# The ten memory buttons, 40 x 40: raised, under a drag (lit) and disabled (flat and pale); the
# number is written on them in black.
"$im" -size 40x40 xc:none -fill '#8a94b0' -stroke '#3a3f58' -strokewidth 1 -draw 'roundrectangle 1,3 38,38 7,7' \
    -fill '#eef0f8' -stroke '#7a88b8' -draw 'roundrectangle 4,1 35,33 6,6' PNG32:StandAlone/Button.png
"$im" -size 40x40 xc:none -fill '#c0a030' -stroke '#3a3f58' -strokewidth 1 -draw 'roundrectangle 1,3 38,38 7,7' \
    -fill '#ffe680' -stroke '#c0a030' -draw 'roundrectangle 4,3 35,35 6,6' PNG32:StandAlone/ButtonSel.png
"$im" -size 40x40 xc:none -fill '#d8dae2' -stroke '#b0b4c0' -strokewidth 1 -draw 'roundrectangle 1,3 38,38 7,7' \
    -fill '#eceef2' -stroke '#c4c8d2' -draw 'roundrectangle 4,1 35,33 6,6' PNG32:StandAlone/ButtonDisable.png

# Fixtures panel, 32 x 32: a lamp with a plus or minus, level faders, an ID tag, a magnifier with
# a plus or minus, a framed picture, three colour discs, faders, a padlock, items in a row, on a
# circle and in a grid, a key cap with a group, a lit lamp, and selections (all, every other one,
# inverted). Small cells are drawn in the plan's selection colours.
sel='#f7b683'
unsel='#8aa8e4'
edge='#e57948'
fixture=(-fill '#3a3f58' -stroke '#20243a' -strokewidth 1 -draw 'roundrectangle 3,9 19,23 3,3'
      -draw 'rectangle 19,12 22,20' -fill '#ffe680' -stroke '#a08020' -draw 'circle 11,16 11,11')
"$im" -size 32x32 xc:none "${fixture[@]}" "${plus[@]}" PNG32:Icons/AddFixture.png
"$im" -size 32x32 xc:none "${fixture[@]}" "${minus[@]}" PNG32:Icons/DelFixture.png
"$im" -size 32x32 xc:none -stroke "$ink" -strokewidth 2 \
    -draw 'line 7,4 7,28' -draw 'line 16,4 16,28' -draw 'line 25,4 25,28' \
    -fill '#30a030' -stroke '#186018' -strokewidth 1 \
    -draw 'rectangle 4,13 10,18' -draw 'rectangle 13,13 19,18' -draw 'rectangle 22,13 28,18' \
    PNG32:Icons/DefaultLevels.png
"$im" -size 32x32 xc:none -fill '#ffe8a0' -stroke '#806010' -strokewidth 2 \
    -draw 'polygon 3,10 20,10 29,16 20,22 3,22' -stroke "$ink" -strokewidth 2 \
    -draw 'line 9,13 8,20' -draw 'line 14,13 13,20' -draw 'line 6,15 16,15' -draw 'line 5,18 15,18' \
    PNG32:Icons/AssignIDs.png
lens=(-fill '#dff0ff' -stroke "$ink" -strokewidth 3 -draw 'circle 13,13 13,4' -draw 'line 20,20 29,29')
"$im" -size 32x32 xc:none "${lens[@]}" -stroke '#208020' -strokewidth 3 \
    -draw 'line 8,13 18,13' -draw 'line 13,8 13,18' PNG32:Icons/ZoomIn.png
"$im" -size 32x32 xc:none "${lens[@]}" -stroke '#c02020' -strokewidth 3 -draw 'line 8,13 18,13' \
    PNG32:Icons/ZoomOut.png
"$im" -size 32x32 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'rectangle 3,5 28,26' \
    -fill '#50a050' -stroke none -draw 'polygon 5,24 13,13 19,20 22,17 27,24' \
    -fill '#ffd040' -draw 'circle 22,10 22,8' PNG32:Icons/DrawPicture.png
"$im" -size 32x32 xc:none -fill '#ff3030c0' -draw 'circle 12,12 12,3' -fill '#30d030c0' \
    -draw 'circle 20,12 20,3' -fill '#3060ffc0' -draw 'circle 16,20 16,11' PNG32:Icons/DrawColors.png
"$im" -size 32x32 xc:none -stroke "$ink" -strokewidth 2 \
    -draw 'line 4,8 28,8' -draw 'line 4,16 28,16' -draw 'line 4,24 28,24' \
    -fill '#8a94b0' -strokewidth 1 -draw 'rectangle 17,5 21,11' -draw 'rectangle 8,13 12,19' \
    -draw 'rectangle 21,21 25,27' PNG32:Icons/Params.png
"$im" -size 32x32 xc:none -fill none -stroke "$ink" -strokewidth 3 -draw 'roundrectangle 10,3 22,18 5,5' \
    -fill '#e0b020' -stroke '#806010' -strokewidth 2 -draw 'roundrectangle 6,13 26,29 2,2' \
    -fill "$ink" -stroke none -draw 'circle 16,20 16,18' -draw 'rectangle 15,20 17,25' PNG32:Icons/Lock.png
cell() { echo "rectangle $1,$2 $(($1 + $3)),$(($2 + $3))"; }
"$im" -size 32x32 xc:none -fill "$sel" -stroke "$edge" -strokewidth 1 \
    -draw "$(cell 2 12 6) $(cell 10 12 6) $(cell 18 12 6) $(cell 26 12 4)" PNG32:Icons/PosLine.png
"$im" -size 32x32 xc:none -fill none -stroke '#b0b8d0' -strokewidth 1 -draw 'circle 16,16 16,6' \
    -fill "$sel" -stroke "$edge" -draw "$(cell 22 13 6) $(cell 13 22 6) $(cell 4 13 6) $(cell 13 4 6)" \
    PNG32:Icons/PosCircle.png
"$im" -size 32x32 xc:none -fill "$sel" -stroke "$edge" -strokewidth 1 \
    -draw "$(cell 3 3 7) $(cell 12 3 7) $(cell 21 3 7) $(cell 3 12 7) $(cell 12 12 7) $(cell 21 12 7)" \
    -draw "$(cell 3 21 7) $(cell 12 21 7) $(cell 21 21 7)" PNG32:Icons/PosMatrix.png
"$im" -size 32x32 xc:none -fill '#dfe4f6' -stroke "$ink" -strokewidth 2 \
    -draw 'roundrectangle 2,2 20,20 4,4' -stroke "$ink" -strokewidth 3 \
    -draw 'line 8,6 8,16' -draw 'line 8,6 14,6' -draw 'line 8,11 13,11' \
    -fill "$sel" -stroke "$edge" -strokewidth 1 -draw "$(cell 16 22 6) $(cell 24 22 6) $(cell 24 14 6)" \
    PNG32:Icons/AddGroup.png
"$im" -size 32x32 xc:none "${fixture[@]}" -stroke '#e0a000' -strokewidth 2 \
    -draw 'line 24,16 30,16' -draw 'line 23,10 28,6' -draw 'line 23,22 28,26' PNG32:Icons/SelectActiv.png
"$im" -size 32x32 xc:none -fill none -stroke "$edge" -strokewidth 1 -draw 'rectangle 1,1 30,30' \
    -fill "$sel" -draw "$(cell 5 5 9) $(cell 17 5 9) $(cell 5 17 9) $(cell 17 17 9)" PNG32:Icons/SelectAll.png
"$im" -size 32x32 xc:none -strokewidth 1 -fill "$sel" -stroke "$edge" -draw "$(cell 5 5 9) $(cell 17 17 9)" \
    -fill "$unsel" -stroke "$ink" -draw "$(cell 17 5 9) $(cell 5 17 9)" PNG32:Icons/Select12.png
"$im" -size 32x32 xc:none -fill "$sel" -stroke "$edge" -strokewidth 1 -draw 'polygon 4,4 27,4 4,27' \
    -fill "$unsel" -stroke "$ink" -draw 'polygon 28,5 28,28 5,28' PNG32:Icons/InvertSelect.png

# View options: a colour swatch and the three ways of placing the background picture.
"$im" -size 32x32 xc:none -fill '#e03030' -draw 'rectangle 3,4 10,27' -fill '#30b030' \
    -draw 'rectangle 12,4 19,27' -fill '#3060e0' -draw 'rectangle 21,4 28,27' PNG32:Icons/Color.png
frame=(-fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'rectangle 2,6 29,25')
"$im" -size 32x32 xc:none "${frame[@]}" -fill '#8ac08a' -stroke none -draw 'rectangle 4,8 27,23' \
    PNG32:Icons/ImageStretch.png
"$im" -size 32x32 xc:none "${frame[@]}" -fill '#8ac08a' -stroke none -draw 'rectangle 10,8 21,23' \
    PNG32:Icons/ImageAdjust.png
"$im" -size 32x32 xc:none "${frame[@]}" -fill '#8ac08a' -stroke none -draw 'rectangle 12,12 19,19' \
    PNG32:Icons/ImageCenter.png

# The rubber band of the 2-D plan: a light, see-through orange, stretched over the band.
mkdir -p Fixtures/2D
"$im" -size 16x16 xc:'#e5794830' PNG32:Fixtures/2D/Select.png

# Live board. Master buttons, 48 x 48, each in an off form and (for the toggles) a lit "Sel" form:
# a dark lamp for blackout, a bright lamp for beam-on, a forward arrow for next, two bars for pause.
# A lit form fills the whole picture with a strong colour in a dark frame (red for blackout, yellow
# for beam-on, orange for pause), so that a toggle that is on shows it from across the room.
mkdir -p Live StandAlone ColorPicker
lamp=(-stroke '#3a3f58' -strokewidth 2 -draw 'circle 24,20 24,6' -fill '#3a3f58' -draw 'rectangle 18,33 30,41')
# lit COLOUR FRAME FILE DRAWING...: a lit form, its drawing over the filled square.
lit() {
    local colour=$1 frame=$2 file=$3
    shift 3
    "$im" -size 48x48 xc:none -fill "$colour" -stroke "$frame" -strokewidth 3 \
        -draw 'roundrectangle 1,1 46,46 7,7' "$@" "${png[@]}" "PNG32:Live/$file"
}
"$im" -size 48x48 xc:none -fill '#50566e' "${lamp[@]}" -stroke '#c02020' -strokewidth 4 -draw 'line 8,42 40,6' \
    PNG32:Live/BlackOut.png
lit '#e02020' '#600808' BlackOutSel.png -fill '#1a1c28' -stroke '#1a1c28' -strokewidth 2 \
    -draw 'circle 24,20 24,7' -draw 'rectangle 18,33 30,40' -stroke '#ffffff' -strokewidth 5 -draw 'line 9,41 39,7'
"$im" -size 48x48 xc:none -fill '#f4f6ff' "${lamp[@]}" PNG32:Live/BeamOn.png
lit '#ffd030' '#a06000' BeamOnSel.png -stroke '#a06000' -strokewidth 3 -draw 'line 24,4 24,7' \
    -draw 'line 8,20 5,20' -draw 'line 40,20 43,20' -draw 'line 12,8 9,5' -draw 'line 36,8 39,5' \
    -fill '#ffffff' "${lamp[@]}"
"$im" -size 48x48 xc:none -fill '#30a030' -stroke '#186018' -strokewidth 2 \
    -draw 'polygon 6,10 24,24 6,38' -draw 'polygon 22,10 40,24 22,38' -draw 'rectangle 40,10 44,38' PNG32:Live/Next.png
"$im" -size 48x48 xc:none -fill '#7a88b8' -stroke '#3a3f58' -strokewidth 2 \
    -draw 'roundrectangle 10,8 20,40 2,2' -draw 'roundrectangle 28,8 38,40 2,2' PNG32:Live/Pause.png
lit '#ff9020' '#904010' PauseSel.png -fill '#ffffff' -stroke '#3a3f58' -strokewidth 2 \
    -draw 'roundrectangle 13,10 21,38 2,2' -draw 'roundrectangle 27,10 35,38 2,2'

# Live buttons in the three sizes (160 x 80, 160 x 40, 200 x 100): scene (blue), program (green),
# playing (warm), and the drop grid: a dashed free cell and a highlighted target cell.
for size in ":160x80" "Small:160x40" "Big:200x100"; do
    prefix=${size%%:*} dims=${size#*:} w=${dims%x*} h=${dims#*x}
    face() { "$im" -size "${w}x${h}" xc:none -fill "$1" -stroke "$2" -strokewidth 2 \
        -draw "roundrectangle 1,1 $((w - 2)),$((h - 2)) 10,10" -stroke none -fill '#ffffff60' \
        -draw "roundrectangle 5,4 $((w - 6)),$((h / 3)) 8,8" PNG32:"Live/$3"; }
    face '#b8c8f4' '#4a68c8' "${prefix}SceneButton.png"
    face '#bfe8b8' '#30a030' "${prefix}ProgramButton.png"
    face '#ffd890' '#e07010' "${prefix}SelButton.png"
    "$im" -size "${w}x${h}" xc:none -fill '#ffffff30' -stroke '#8a94b0' -strokewidth 1 \
        -draw "stroke-dasharray 4 3 roundrectangle 1,1 $((w - 2)),$((h - 2)) 10,10" PNG32:"Live/${prefix}ButtonOff.png"
    "$im" -size "${w}x${h}" xc:none -fill '#e5794860' -stroke '#e57948' -strokewidth 3 \
        -draw "roundrectangle 2,2 $((w - 3)),$((h - 3)) 10,10" PNG32:"Live/${prefix}ButtonOn.png"
done

# Information icons of the live buttons, 16 x 16: fade ramp, loop, jump arrow; stand-alone button,
# remote control and contact.
"$im" -size 16x16 xc:none -fill '#3a3f58' -draw 'polygon 1,14 14,2 14,14' PNG32:Live/FadeLive.png
"$im" -size 16x16 xc:none -fill none -stroke '#3a3f58' -strokewidth 2 -draw 'arc 2,3 14,13 200,160' \
    -fill '#3a3f58' -stroke none -draw 'polygon 11,1 15,5 10,6' PNG32:Live/LoopLive.png
"$im" -size 16x16 xc:none -stroke '#3a3f58' -strokewidth 2 -draw 'line 2,12 12,4' \
    -fill '#3a3f58' -stroke none -draw 'polygon 8,2 15,1 14,8' PNG32:Live/JumpLive.png
"$im" -size 16x16 xc:none -fill '#dfe4f6' -stroke '#3a3f58' -strokewidth 1 -draw 'roundrectangle 1,1 14,14 3,3' \
    -fill '#c03030' -stroke none -draw 'circle 8,8 8,4' PNG32:StandAlone/SmallButtonLive.png
"$im" -size 16x16 xc:none -fill '#3a3f58' -draw 'roundrectangle 4,1 11,15 2,2' -fill '#ff5050' -draw 'circle 8,4 8,3' \
    -fill '#dfe4f6' -draw 'rectangle 6,7 9,8' -draw 'rectangle 6,10 9,11' PNG32:StandAlone/RemoteLive.png
"$im" -size 16x16 xc:none -stroke '#3a3f58' -strokewidth 2 -draw 'line 1,11 5,11' -draw 'line 11,11 15,11' \
    -draw 'line 5,11 11,5' -fill '#3a3f58' -stroke none -draw 'circle 5,11 5,9' -draw 'circle 11,11 11,9' \
    PNG32:StandAlone/ContactLive.png

# Window buttons of the live board, 24 x 24, and the fader's default button.
"$im" -size 24x24 xc:none -fill '#3a3f58' -draw 'rectangle 5,16 18,19' PNG32:Icons/Minimize.png
"$im" -size 24x24 xc:none -fill none -stroke '#3a3f58' -strokewidth 2 -draw 'rectangle 4,4 19,19' \
    -strokewidth 4 -draw 'line 4,5 19,5' PNG32:Icons/Maximize.png
"$im" -size 24x24 xc:none -fill none -stroke '#3a3f58' -strokewidth 2 -draw 'rectangle 8,3 20,15' \
    -fill '#f4f6ff' -draw 'rectangle 3,8 15,20' -strokewidth 3 -draw 'line 3,9 15,9' PNG32:Icons/Restore.png
"$im" -size 24x24 xc:none -fill none -stroke '#3a3f58' -strokewidth 2 -draw 'arc 4,4 20,20 300,220' \
    -fill '#3a3f58' -stroke none -draw 'polygon 2,8 9,9 5,14' -draw 'circle 12,12 12,10' PNG32:Icons/Default.png

# Colour wheels of the picker, 240 and 160 pixels across: at angle a (counter-clockwise from the
# right) and distance d from the centre, the colour of hue a, saturation d / radius and full value;
# transparent outside the circle.
wheel() {
    local n=$1 r=$(($1 / 2)) out=$2
    "$im" -size "${n}x${n}" xc:black \
        \( +clone -fx "atan2($r-j-0.5,i+0.5-$r)/(2*pi)+(atan2($r-j-0.5,i+0.5-$r)<0)" \) \
        \( +clone -fx "min(1,hypot(i+0.5-$r,j+0.5-$r)/$r)" \) \
        \( +clone -fx "1" \) -delete 0 -set colorspace HSB -combine -colorspace sRGB \
        \( -size "${n}x${n}" xc:black -fill white -draw "circle $((r - 1)).5,$((r - 1)).5 $((r - 1)).5,0" \) \
        -alpha off -compose CopyOpacity -composite PNG32:"$out"
}
wheel 240 ColorPicker/ColorPickerWide.png
wheel 160 ColorPicker/ColorPicker.png

# Stand-alone page: an interface with its own clock, 64 x 64.
mkdir -p StandAlone
"$im" -size 64x64 xc:none -fill '#3a3f58' -stroke '#23263a' -strokewidth 2 -draw 'roundrectangle 4,22 59,57 6,6' \
    -fill '#30c030' -stroke none -draw 'circle 13,50 13,47' -fill '#ffe680' -draw 'rectangle 22,48 50,51' \
    -fill '#f4f6ff' -stroke '#3a3f58' -strokewidth 2 -draw 'circle 32,22 32,4' \
    -strokewidth 3 -draw 'line 32,22 32,10' -draw 'line 32,22 40,26' PNG32:StandAlone/Trigger.png

# The calendar ruler of the stand-alone page: the track texture (20 x 15, stretched along the top),
# the slider's left grip, middle and right grip (20 x 15 each; the middle is stretched), the date
# cursor (11 x 22, its point at x 5 on the scale's bottom). The zoom buttons share the plan's magnifiers.
mkdir -p TimeScale
"$im" -size 20x15 gradient:'#c8ccdc'-'#e8eaf4' -fill '#a8aec4' -draw 'line 0,14 19,14' PNG32:TimeScale/Background.png
grip=(-fill '#7a88b8' -stroke '#3a3f58' -strokewidth 1)
"$im" -size 20x15 xc:none "${grip[@]}" -draw 'roundrectangle 0,1 25,13 5,5' -stroke '#f4f6ff' \
    -draw 'line 7,4 7,10' -draw 'line 10,4 10,10' -draw 'line 13,4 13,10' PNG32:TimeScale/CurLeft.png
"$im" -size 20x15 xc:none "${grip[@]}" -draw 'rectangle -2,1 21,13' PNG32:TimeScale/CurCenter.png
"$im" -size 20x15 xc:none "${grip[@]}" -draw 'roundrectangle -6,1 19,13 5,5' -stroke '#f4f6ff' \
    -draw 'line 6,4 6,10' -draw 'line 9,4 9,10' -draw 'line 12,4 12,10' PNG32:TimeScale/CurRight.png
"$im" -size 11x22 xc:none -fill '#d02020' -stroke '#801010' -strokewidth 1 \
    -draw 'polygon 0,0 10,0 10,8 5,14 0,8' -draw 'line 5,14 5,21' PNG32:TimeScale/Cursor.png

# Cursor of the pan/tilt pad, 16 x 16, centred on the position: a red ring with a dark cross.
"$im" -size 16x16 xc:none -fill none -stroke '#d02020' -strokewidth 2 -draw 'circle 7.5,7.5 7.5,2.5' \
    -stroke '#3a3f58' -strokewidth 1 -draw 'line 7.5,0 7.5,4' -draw 'line 7.5,11 7.5,15' \
    -draw 'line 0,7.5 4,7.5' -draw 'line 11,7.5 15,7.5' PNG32:Icons/Cursor.png

# From here on the pictures carry no time stamp.
font=DejaVu-Sans-Bold

# Wide slider cursor (40 x 16): a dark cap with a white index line; XLR socket (32 x 32).
"$im" -size 40x16 xc:none -fill '#46464f' -stroke '#1e1e24' -draw 'rectangle 0,0 39,15' \
    -stroke '#96969f' -draw 'line 1,1 38,1' -stroke '#ffffff' -draw 'line 2,7 37,7' \
    -stroke '#141418' -draw 'line 2,8 37,8' "${png[@]}" PNG32:Icons/SliderCursor.png
# Start point of a pan/tilt effect, 16 x 16 like the pad's cursor: a green ring around a play mark.
"$im" -size 16x16 xc:none -fill none -stroke '#20a040' -strokewidth 2 -draw 'circle 7.5,7.5 7.5,1.5' \
    -fill '#3a3f58' -stroke none -draw 'polygon 6,4.5 11,7.5 6,10.5' "${png[@]}" PNG32:Icons/StartCursor.png
"$im" -size 32x32 xc:none -fill '#5a5a62' -stroke '#19191e' -strokewidth 1.5 -draw 'circle 16,16 16,2' \
    -fill '#0f0f12' -stroke none -draw 'circle 16,16 16,6' -fill '#d2be78' \
    -draw 'circle 11,18 11,16' -draw 'circle 21,18 21,16' -draw 'circle 16,11 16,9' \
    -fill '#5a5a62' -draw 'rectangle 14,1 18,5' "${png[@]}" PNG32:Icons/XLR.png

# Fixture pictures, 48 x 48, one set per fixture type. Each picture of a set varies the body and the
# number and colours of its lights, so that they tell apart in the profile tab.
mkdir -p Fixtures/LED Fixtures/TRAD Fixtures/SCAN Fixtures/MH Fixtures/OTHER
leds=('#ff3030' '#30d030' '#3060ff' '#ffffff' '#ffb030')
body='#3a3f58'
for n in 1 2 3 4 5 6 7; do
    args=(-size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2)
    case $n in
    1) args+=(-draw 'roundrectangle 4,4 43,43 6,6') ;;
    2) args+=(-draw 'roundrectangle 2,16 45,31 4,4') ;;
    3) args+=(-draw 'circle 24,24 24,3') ;;
    4) args+=(-draw 'rectangle 3,3 44,44') ;;
    5) args+=(-draw 'roundrectangle 8,2 39,45 5,5') ;;
    6) args+=(-draw 'circle 24,24 24,5' -fill '#60667e' -draw 'circle 24,24 24,12') ;;
    7) args+=(-draw 'roundrectangle 2,8 45,39 5,5') ;;
    esac
    args+=(-stroke none)
    k=0
    for y in 12 24 36; do
        for x in 12 24 36; do
            # Fewer lights on the narrow bodies; the big lens has one.
            [[ $n == 2 && $y != 24 ]] && continue
            [[ $n == 6 && ( $x != 24 || $y != 24 ) ]] && continue
            [[ $n == 5 && $x == 24 ]] && continue
            c=${leds[$(((k + n) % 5))]}
            r=$((n == 6 ? 8 : 4))
            args+=(-fill "$c" -draw "circle $x,$y $((x + r)),$y")
            k=$((k + 1))
        done
    done
    "$im" "${args[@]}" "${png[@]}" "PNG32:Fixtures/LED/LED$n.png"
done
# Traditional lamps: a can, a fresnel, a PC and a profile spot, seen from the side.
trad=('polygon 6,14 34,10 34,38 6,34' 'rectangle 6,10 30,38' 'polygon 6,12 28,12 34,18 34,30 28,36 6,36'
      'polygon 4,16 22,16 22,10 40,10 40,38 22,38 22,32 4,32')
for n in 1 2 3 4; do
    "$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw "${trad[$((n - 1))]}" \
        -fill '#ffe680' -stroke '#a08020' -draw 'rectangle 36,16 42,32' -stroke '#3a3f58' \
        -draw 'line 20,38 20,44' -draw 'line 12,44 28,44' "${png[@]}" "PNG32:Fixtures/TRAD/TRAD$n.png"
done
# Scanners: a long box with its mirror, tilted one way or the other.
for n in 1 2; do
    mirror=$([[ $n == 1 ]] && echo 'polygon 34,12 44,18 44,30 34,36' || echo 'polygon 34,18 44,10 44,38 34,30')
    "$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw 'roundrectangle 3,16 33,32 4,4' \
        -fill '#c8d0e8' -draw "$mirror" -fill '#ffe680' -stroke none -draw 'circle 8,24 11,24' \
        "${png[@]}" "PNG32:Fixtures/SCAN/SCAN$n.png"
done
# Moving heads: a base, a yoke and a head whose lens changes from one picture to the next.
lens=('#ffe680' '#ffffff' '#ff6040' '#60a0ff' '#80ff80')
for n in 1 2 3 4 5; do
    head=$([[ $((n % 2)) == 1 ]] && echo 'circle 24,20 24,8' || echo 'roundrectangle 12,8 36,32 6,6')
    "$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 \
        -draw 'rectangle 10,38 38,45' -draw 'line 10,20 10,38' -draw 'line 38,20 38,38' -draw "$head" \
        -fill "${lens[$((n - 1))]}" -stroke none -draw "circle 24,20 24,$((20 - 4 - n))" \
        "${png[@]}" "PNG32:Fixtures/MH/MH$n.png"
done
# A laser: a box throwing three thin beams.
"$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw 'roundrectangle 2,26 26,42 3,3' \
    -stroke '#30ff30' -strokewidth 1 -draw 'line 26,30 46,6' -draw 'line 26,32 46,20' \
    -stroke '#ff3030' -draw 'line 26,34 46,34' "${png[@]}" PNG32:Fixtures/OTHER/LASER1.png
# Others: a smoke machine, a strobe, a mirror ball and a blinder.
"$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw 'roundrectangle 2,22 34,42 3,3' \
    -fill '#d8dce8c0' -stroke none -draw 'circle 40,18 40,12' -draw 'circle 32,12 32,8' -draw 'circle 42,6 42,3' \
    "${png[@]}" PNG32:Fixtures/OTHER/OTHER1.png
"$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw 'roundrectangle 3,12 44,36 4,4' \
    -fill '#ffffff' -stroke '#a0a0b0' -draw 'rectangle 8,17 39,31' "${png[@]}" PNG32:Fixtures/OTHER/OTHER2.png
"$im" -size 48x48 xc:none -stroke '#3a3f58' -strokewidth 2 -draw 'line 24,1 24,8' -fill '#c8d0e8' \
    -stroke '#5a6078' -draw 'circle 24,27 24,8' -stroke '#8a90a8' -strokewidth 1 \
    -draw 'line 6,27 42,27' -draw 'line 24,8 24,46' -draw 'line 10,16 38,16' -draw 'line 10,38 38,38' \
    "${png[@]}" PNG32:Fixtures/OTHER/OTHER3.png
"$im" -size 48x48 xc:none -fill "$body" -stroke '#1a1d2a' -strokewidth 2 -draw 'roundrectangle 3,3 44,44 4,4' \
    -fill '#ffd070' -stroke none -draw 'circle 15,15 15,8' -draw 'circle 33,15 33,8' \
    -draw 'circle 15,33 15,26' -draw 'circle 33,33 33,26' "${png[@]}" PNG32:Fixtures/OTHER/OTHER4.png

# Channel-type icons, 24 x 24: colours as discs, the other types as a short label on a tinted
# square (movement blue, beam grey-violet, gobo and colour wheels brown, the rest grey).
mkdir -p Channels
disc() { "$im" -size 24x24 xc:none -fill "$2" -stroke '#303040' -strokewidth 1 -draw 'circle 12,12 12,2' \
    "${png[@]}" "PNG32:Channels/$1.png"; }
disc Red '#ff2020'
disc Green '#20d020'
disc Blue '#2050ff'
disc Cyan '#20e0e0'
disc Magenta '#e020e0'
disc Yellow '#f0e020'
disc White '#fff4d8'
"$im" -size 24x24 xc:none -stroke '#303040' -strokewidth 1 -fill '#ff2020' -draw 'circle 8,9 8,3' \
    -fill '#20d020' -draw 'circle 16,9 16,3' -fill '#2050ff' -draw 'circle 12,16 12,10' "${png[@]}" \
    PNG32:Channels/RGB.png
"$im" -size 24x24 xc:none -stroke '#303040' -strokewidth 1 -fill '#20e0e0' -draw 'circle 8,9 8,3' \
    -fill '#e020e0' -draw 'circle 16,9 16,3' -fill '#f0e020' -draw 'circle 12,16 12,10' "${png[@]}" \
    PNG32:Channels/CMY.png
"$im" -size 24x24 gradient:'#ff4040-#4040ff' -alpha set -fill none -stroke '#303040' \
    -draw 'roundrectangle 0,0 23,23 4,4' "${png[@]}" PNG32:Channels/ColorDimmer.png
label() { "$im" -size 24x24 xc:none -fill "$3" -stroke '#303040' -strokewidth 1 \
    -draw 'roundrectangle 0,0 23,23 4,4' -stroke none -fill '#ffffff' -font "$font" -pointsize "$4" \
    -gravity center -annotate +0+0 "$2" "${png[@]}" "PNG32:Channels/$1.png"; }
move='#3060a0' beam='#6a5a90' wheel='#8a6030' other='#5a6070'
label Pan P "$move" 12
label Tilt T "$move" 12
label XY XY "$move" 9
label RollerX RX "$move" 9
label RollerY RY "$move" 9
label ColorWheel CW "$wheel" 9
label ColorWheelRot CR "$wheel" 9
label GoboWheel GW "$wheel" 9
label GoboRot GR "$wheel" 9
label GoboIndex GI "$wheel" 9
label GoboShake GS "$wheel" 9
label GoboWheelRot WR "$wheel" 9
label Dimmer D "$beam" 12
label Iris Ir "$beam" 10
label Zoom Zo "$beam" 9
label Shutter Sh "$beam" 9
label Focus Fo "$beam" 9
label Frost Fr "$beam" 9
label Prism Pr "$beam" 9
label PrismRot PR "$beam" 9
label PrismIndex PI "$beam" 9
label Speed Sp "$other" 9
label Lamp La "$other" 9
label Filter Fi "$other" 9
label Smoke Sm "$other" 9
label Macro M "$other" 12
label Control C "$other" 12
label Undef '?' "$other" 12

# Pictures of the working folder (shipped from ../WorkFolder beside the program): the fallback
# preset icon and the icon of the standard Dimmer preset, 24 x 24.
work=../WorkFolder/System/Presets
mkdir -p "$work/Dimmer"
"$im" -size 24x24 xc:'#f0f0f8' -fill none -stroke '#a0a0b0' -draw 'rectangle 0,0 23,23' -stroke none \
    -fill '#8088a0' -font "$font" -pointsize 12 -gravity center -annotate +0+0 '?' "${png[@]}" \
    "PNG32:$work/Undef.png"
"$im" -size 24x24 gradient:'#ffffff-#202020' -fill none -stroke '#a0a0b0' -draw 'rectangle 0,0 23,23' \
    "${png[@]}" "PNG32:$work/Dimmer/Dimmer.png"

# The starter library's gobo wheel, 64 x 64 (light through a black disc); its shutter presets and
# the Triangle, Flower and Spiral gobos come from make_preset_pictures.sh.
gobos=../WorkFolder/System/Gobos/Classic
mkdir -p "$gobos"
gobo() {
    local name=$1; shift
    "$im" -size 64x64 xc:'#000000' -fill '#f4f4f4' "$@" "${png[@]}" "PNG32:$gobos/$name.png"
}
gobo Open -draw 'circle 32,32 32,3'
gobo Dots -draw 'circle 32,32 32,26' -draw 'circle 32,12 32,6' -draw 'circle 32,52 32,46' \
    -draw 'circle 12,32 12,26' -draw 'circle 52,32 52,26'
gobo Ring -draw 'circle 32,32 32,4' -fill '#000000' -draw 'circle 32,32 32,14'
gobo Bars -draw 'rectangle 8,10 56,16' -draw 'rectangle 8,22 56,28' -draw 'rectangle 8,34 56,40' \
    -draw 'rectangle 8,46 56,52'
gobo Cross -draw 'rectangle 27,4 37,60' -draw 'rectangle 4,27 60,37'

# The patch tab of the add-fixtures dialog: its tool icons (32 x 32), the pan and tilt inversion
# marks (16 x 16, drawn at 12 x 12), the library drag picture and the DIP-switch bank with its
# reading selector.
mkdir -p DipSwitch
# Rename: a pencil over a text line, 32 x 32.
"$im" -size 32x32 xc:none -stroke "$ink" -strokewidth 2 -draw 'line 4,27 28,27' \
    -fill '#e0b020' -draw 'polygon 8,21 22,7 26,11 12,25' -fill '#f4c8a0' -draw 'polygon 8,21 12,25 6,27' \
    "${png[@]}" PNG32:Icons/Rename.png
# Remove: a red cross.
"$im" -size 32x32 xc:none -stroke '#c02020' -strokewidth 5 -draw 'line 8,8 24,24' -draw 'line 24,8 8,24' \
    "${png[@]}" PNG32:Icons/Remove.png
# Import: a sheet with an arrow coming in.
"$im" -size 32x32 xc:none -fill '#f4f6ff' -stroke "$ink" -strokewidth 2 -draw 'polygon 12,3 25,3 29,7 29,29 12,29' \
    -stroke '#2870c8' -strokewidth 3 -draw 'line 2,16 19,16' -fill '#2870c8' -stroke none \
    -draw 'polygon 16,10 23,16 16,22' "${png[@]}" PNG32:Icons/Import.png
# Update: two turning arrows.
"$im" -size 32x32 xc:none -fill none -stroke '#208020' -strokewidth 3 -draw 'arc 5,5 27,27 200,340' \
    -draw 'arc 5,5 27,27 20,160' -fill '#208020' -stroke none -draw 'polygon 24,4 30,12 21,13' \
    -draw 'polygon 8,28 2,20 11,19' "${png[@]}" PNG32:Icons/Update.png
# Edit a matrix: a grid of cells with a pencil.
"$im" -size 32x32 xc:none -fill '#9abfb4' -stroke "$ink" -strokewidth 1 \
    -draw 'rectangle 3,3 11,11' -draw 'rectangle 13,3 21,11' -draw 'rectangle 3,13 11,21' \
    -draw 'rectangle 13,13 21,21' -fill '#e0b020' -strokewidth 2 -draw 'polygon 16,27 27,16 30,19 19,30' \
    "${png[@]}" PNG32:Icons/EditMatrix.png
# Pan and tilt inversion marks: a two-way arrow, across and upright.
"$im" -size 16x16 xc:none -stroke '#c02020' -strokewidth 2 -draw 'line 3,8 13,8' -fill '#c02020' \
    -stroke none -draw 'polygon 0,8 5,3 5,13' -draw 'polygon 16,8 11,3 11,13' "${png[@]}" PNG32:Icons/InvPan.png
"$im" -size 16x16 xc:none -stroke '#2870c8' -strokewidth 2 -draw 'line 8,3 8,13' -fill '#2870c8' \
    -stroke none -draw 'polygon 8,0 3,5 13,5' -draw 'polygon 8,16 3,11 13,11' "${png[@]}" PNG32:Icons/InvTilt.png
# A library profile on its way to a grid.
"$im" -size 32x32 xc:none -fill '#8aa8e4' -stroke "$ink" -strokewidth 2 -draw 'roundrectangle 3,7 28,24 4,4' \
    -fill '#ffe680' -stroke none -draw 'circle 10,15 10,11' -draw 'circle 21,15 21,11' "${png[@]}" PNG32:Icons/DragProfile.png

# DIP switches: a red bank of ten slots, 88 x 32; the levers are drawn by the control over the
# slots (x 9 + 7n to 14 + 7n, n = 1 to 10, y 5 to 16). Below, the switch numbers' ticks.
bank=(-size 88x32 xc:none -fill '#c83030' -stroke '#701818' -strokewidth 1 -draw 'roundrectangle 1,1 86,30 3,3'
      -fill '#f4f6ff' -stroke none)
for n in $(seq 1 10); do
    bank+=(-draw "rectangle $((9 + 7 * n)),4 $((14 + 7 * n)),17")
    bank+=(-draw "rectangle $((11 + 7 * n)),21 $((12 + 7 * n)),$((21 + (n % 5 == 0 ? 6 : 3)))")
done
"$im" "${bank[@]}" "${png[@]}" PNG32:DipSwitch/DipSwitch.png
# The reading selector, 30 x 32: its knob up for the 10-bit reading, down for the 9-bit one.
selector() {
    local top=$1 out=$2
    "$im" -size 30x32 xc:none -fill '#3a3f58' -draw 'roundrectangle 9,1 20,30 3,3' \
        -fill '#f4f6ff' -stroke '#23263a' -draw "roundrectangle 6,$top 23,$((top + 12)) 2,2" \
        -fill '#c83030' -stroke none -draw "rectangle 9,$((top + 5)) 20,$((top + 7))" "${png[@]}" PNG32:"$out"
}
selector 2 DipSwitch/10Bit.png
selector 17 DipSwitch/9Bit.png

# The profile tab of the add-fixtures dialog: Add (a green plus, 32 x 32), the tick of the beam
# assignment grid (16 x 16), the beams mark of a channel column (three small cells, 24 x 24), the
# fine-channel mark drawn over a channel icon (a "µ" in the lower right corner, 24 x 24, scaled
# with the icon) and the four 2-D shapes of a profile (24 x 24).
"$im" -size 32x32 xc:none -stroke '#208020' -strokewidth 5 -draw 'line 16,6 16,26' -draw 'line 6,16 26,16' \
    "${png[@]}" PNG32:Icons/Add.png
"$im" -size 16x16 xc:none -fill none -stroke '#208020' -strokewidth 3 -draw 'polyline 2,8 6,12 14,3' \
    "${png[@]}" PNG32:Icons/Check.png
"$im" -size 24x24 xc:none -fill '#8aa8e4' -stroke "$ink" -strokewidth 1 -draw 'rectangle 2,8 7,13' \
    -draw 'rectangle 9,8 14,13' -draw 'rectangle 16,8 21,13' -fill '#ffe680' -stroke none \
    -draw 'polygon 4,14 5,14 7,21 2,21' -draw 'polygon 11,14 12,14 14,21 9,21' -draw 'polygon 18,14 19,14 21,21 16,21' \
    "${png[@]}" PNG32:Icons/Beams.png
"$im" -size 24x24 xc:none -fill '#f4f6ff' -stroke '#303040' -strokewidth 1 -draw 'roundrectangle 13,13 23,23 2,2' \
    -stroke none -fill '#c02020' -font "$font" -pointsize 10 -gravity southeast -annotate +2+0 'µ' \
    "${png[@]}" PNG32:Channels/Micro.png
shape=(-size 24x24 xc:none -fill '#8aa8e4' -stroke "$ink" -strokewidth 2)
"$im" "${shape[@]}" -draw 'rectangle 3,3 20,20' "${png[@]}" PNG32:Fixtures/2D/Rect.png
"$im" "${shape[@]}" -draw 'circle 12,12 12,3' "${png[@]}" PNG32:Fixtures/2D/Circle.png
"$im" "${shape[@]}" -draw 'polygon 7,3 17,3 22,12 17,21 7,21 2,12' "${png[@]}" PNG32:Fixtures/2D/Hexa.png
"$im" "${shape[@]}" -draw 'polygon 12,3 22,20 2,20' "${png[@]}" PNG32:Fixtures/2D/Triangle.png
