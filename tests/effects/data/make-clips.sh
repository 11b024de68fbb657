#!/usr/bin/env bash
# Makes the video clips of this folder with ffmpeg (run by hand, once; the clips are committed).
# Made with ffmpeg 5.1.9 and x264 core 164 as Debian 12 packages them; every encoder runs on one
# thread (-threads 1), as do the filters, so that the same versions make the same bytes on any
# machine.
# h264.avi, mpeg4.avi, mjpeg444.avi, mjpeg422.avi: 64 x 48, 25 pictures a second, eight solid
# colours of 13 pictures each; the MJPEG ones in full range. wide.avi: 20 s of 1280 x 720 with a box
# (drawbox places it once: it stands still). frozen.mp4: the same colours in H.264 in MP4 without an
# edit list, whose time-to-sample table was set to an hour a picture: its second picture lies an
# hour after the first, far past its 4.16 s. damaged.avi: h264.avi with every picture's bytes
# garbled, its headers and index kept. slides.avi: a slide show of red, green and blue, a picture
# every 4 s, 12 s. twopersecond.avi: white, yellow, cyan and red, 2 pictures a second, 2 s.
# anamorphic.avi: 720 x 576 MPEG-4 flagged 16:9 (pixels 64:45), a light disc that is round only in
# that shape, 0.4 s. container169.avi: the same disc in H.264 whose stream says square pixels,
# copied into an AVI with -aspect 16:9, so only the container says 16:9. longgop.avi: 60 s of
# 1280 x 720 with a box moving right (150 pixels a second, overlaid) and a single key frame, so a
# seek decodes forward from its start. shortheader.avi: h264.avi whose headers say a quarter of its
# pictures (26, 1.04 s). colours.ts and colours.mkv: the eight colours in H.264 with B-frames in
# MPEG-TS (a key frame every 25 pictures, and no index) and in Matroska. fivepersecond.avi: white,
# yellow, cyan, red and blue at 5 pictures a second (1 s) in H.264 with B-frames, so the codec holds
# pictures back until the end of the file. colours.mpg: the eight colours in MPEG-2 with B-frames in
# MPEG-PS, in packs of 64 bytes, so that most pictures begin a packet with a timestamp of their own,
# as larger pictures do in packs of 2048 (its length is read from the timestamps at its end).
# noise.avi: 2 s of 192 x 144 noise in H.264 at 2 pictures a second, a key frame a second: each
# picture some 20 kB, so that a read of 32 kB holds about one. numbered.avi: 2 s of 64 x 48 MJPEG at
# 25 pictures a second whose picture n is red 10 x (n mod 25), green 30 x (n / 25), blue 128.
# last6-*.avi, last10-*.avi, last6-mpeg2.mpg, last10-mpeg2.mpg, last6-h264.ts and last10-h264.ts:
# 6 s and 10 s of a 32 x 32 test pattern, for seeks onto a clip's last pictures: MPEG-4 part 2,
# MPEG-2 and H.264 with B-frames (a key frame every 15 pictures, so that a 6 s clip's last key frame
# lies among its last pictures), MJPEG, MPEG-2 in MPEG-PS in packs of 64 bytes, and H.264 with
# B-frames in MPEG-TS with a key frame every 5 s (125 pictures, none at a scene cut), so that a seek
# onto the last pictures moves back past several seconds without one. noise.mp4 and noise.mkv: 4 s
# of 128 x 96 noise in H.264 with B-frames at 25 pictures a second, each picture some 3 kB, so that
# the reading is still under way when playing reaches its last half second; the MP4 with its index
# after the pictures. Also bench/data/h264-1080p.avi, h264-2160p.avi and h264-2160p-longgop.avi
# (10 s with a box moving 300 pixels a second and one key frame), for scripts/bench. vp8altref.webm
# is made with libvpx 1.12 as Debian 12 packages it.
set -euo pipefail
cd "$(dirname "$0")"
# The filters and every encoder on one thread: ffmpeg cuts a picture into slices for threads, and the
# scaler rounds each slice's edges its own way.
ff=(ffmpeg -hide_banner -loglevel error -y -filter_threads 1 -filter_complex_threads 1)
one=(-threads 1)
inputs=()
chain=""
i=0
for c in white yellow cyan 0x282828 0xC8783C red 0x3C64B4 gray; do
    inputs+=(-f lavfi -i "color=c=$c:s=64x48:r=25:d=0.5")
    chain+="[$i:v]"
    i=$((i + 1))
done
chain+="concat=n=$i:v=1:a=0[v]"
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]scale=out_color_matrix=bt709:out_range=tv,format=yuv420p[o]" \
    -map "[o]" -c:v libx264 "${one[@]}" -g 50 -bf 2 -x264-params colorprim=bt709:transfer=bt709:colormatrix=bt709 \
    -color_range tv -colorspace bt709 h264.avi
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuv420p[o]" -map "[o]" -c:v mpeg4 "${one[@]}" -q:v 2 -g 50 mpeg4.avi
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuvj444p[o]" -map "[o]" -c:v mjpeg "${one[@]}" -q:v 2 mjpeg444.avi
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuvj422p[o]" -map "[o]" -c:v mjpeg "${one[@]}" -q:v 2 mjpeg422.avi
"${ff[@]}" -f lavfi -i "color=c=navy:s=1280x720:r=25:d=20,drawbox=x=mod(t*150\,1120):y=200:w=160:h=160:color=yellow:t=fill" \
    -c:v libx264 "${one[@]}" -preset veryfast -crf 30 -g 50 -pix_fmt yuv420p wide.avi
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuv420p[o]" -map "[o]" -c:v libx264 "${one[@]}" -bf 0 -g 50 \
    -use_editlist 0 frozen.mp4
"${ff[@]}" -f lavfi -i "color=c=red:s=64x48:r=25:d=4" -f lavfi -i "color=c=lime:s=64x48:r=25:d=4" \
    -f lavfi -i "color=c=blue:s=64x48:r=25:d=4" \
    -filter_complex "[0:v][1:v][2:v]concat=n=3:v=1:a=0,fps=0.25,format=yuvj444p[o]" -map "[o]" -c:v mjpeg "${one[@]}" -q:v 2 slides.avi
"${ff[@]}" -f lavfi -i "color=c=white:s=64x48:r=25:d=0.5" -f lavfi -i "color=c=yellow:s=64x48:r=25:d=0.5" \
    -f lavfi -i "color=c=cyan:s=64x48:r=25:d=0.5" -f lavfi -i "color=c=red:s=64x48:r=25:d=0.5" \
    -filter_complex "[0:v][1:v][2:v][3:v]concat=n=4:v=1:a=0,fps=2,format=yuvj444p[o]" -map "[o]" -c:v mjpeg "${one[@]}" -q:v 2 \
    twopersecond.avi
"${ff[@]}" -f lavfi -i "color=c=navy:s=720x576:r=25:d=0.4" \
    -vf "geq=lum='if(lt(pow((X-360)*64/45\,2)+pow(Y-288\,2)\,40000)\,210\,40)':cb=128:cr=128,setsar=64/45" \
    -c:v mpeg4 "${one[@]}" -q:v 4 anamorphic.avi
"${ff[@]}" -f lavfi -i "color=c=navy:s=1280x720:r=25:d=60" -f lavfi -i "color=c=yellow:s=160x160:r=25:d=60" \
    -filter_complex "[0:v][1:v]overlay=x='mod(t*150\,1120)':y=200,format=yuv420p[o]" -map "[o]" \
    -c:v libx264 "${one[@]}" -preset veryfast -crf 30 -g 1500 -sc_threshold 0 longgop.avi
"${ff[@]}" -f lavfi -i "color=c=navy:s=720x576:r=25:d=0.4" \
    -vf "geq=lum='if(lt(pow((X-360)*64/45\,2)+pow(Y-288\,2)\,40000)\,210\,40)':cb=128:cr=128,setsar=1" \
    -c:v libx264 "${one[@]}" -pix_fmt yuv420p -f h264 square.h264
"${ff[@]}" -r 25 -i square.h264 -c copy -aspect 16:9 container169.avi
rm square.h264
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuv420p[o]" -map "[o]" -c:v libx264 "${one[@]}" -g 25 -bf 2 \
    colours.ts
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuv420p[o]" -map "[o]" -c:v libx264 "${one[@]}" -g 50 -bf 2 \
    -fflags +bitexact colours.mkv
"${ff[@]}" -f lavfi -i "color=c=white:s=64x48:r=25:d=0.2" -f lavfi -i "color=c=yellow:s=64x48:r=25:d=0.2" \
    -f lavfi -i "color=c=cyan:s=64x48:r=25:d=0.2" -f lavfi -i "color=c=red:s=64x48:r=25:d=0.2" \
    -f lavfi -i "color=c=blue:s=64x48:r=25:d=0.2" \
    -filter_complex "[0:v][1:v][2:v][3:v][4:v]concat=n=5:v=1:a=0,fps=5,format=yuv420p[o]" -map "[o]" \
    -c:v libx264 "${one[@]}" -bf 2 fivepersecond.avi
"${ff[@]}" "${inputs[@]}" -filter_complex "$chain;[v]format=yuv420p[o]" -map "[o]" -c:v mpeg2video "${one[@]}" -q:v 2 -g 25 -bf 2 \
    -flags +bitexact -fflags +bitexact -packetsize 64 -f vob colours.mpg
"${ff[@]}" -f lavfi -i "nullsrc=s=192x144:r=2:d=2,geq=lum='random(1)*255':cb=128:cr=128" -c:v libx264 "${one[@]}" \
    -preset veryfast -crf 20 -g 2 -bf 0 -sc_threshold 0 -pix_fmt yuv420p noise.avi
"${ff[@]}" -f lavfi -i "color=black:s=64x48:r=25:d=2,format=rgb24,geq=r='10*mod(N\,25)':g='30*floor(N/25)':b=128" \
    -c:v mjpeg "${one[@]}" -q:v 1 -pix_fmt yuvj444p -fflags +bitexact numbered.avi
for d in 6 10; do
    src=(-f lavfi -i "testsrc2=s=32x32:r=25:d=$d")
    "${ff[@]}" "${src[@]}" -c:v mpeg4 "${one[@]}" -g 15 -bf 2 -q:v 4 -fflags +bitexact "last$d-mpeg4.avi"
    "${ff[@]}" "${src[@]}" -c:v mpeg2video "${one[@]}" -g 15 -bf 2 -q:v 4 -fflags +bitexact "last$d-mpeg2.avi"
    "${ff[@]}" "${src[@]}" -c:v libx264 "${one[@]}" -g 15 -bf 2 -pix_fmt yuv420p -fflags +bitexact "last$d-h264.avi"
    "${ff[@]}" "${src[@]}" -c:v libx264 "${one[@]}" -g 125 -sc_threshold 0 -bf 2 -pix_fmt yuv420p -fflags +bitexact \
        "last$d-h264.ts"
    "${ff[@]}" "${src[@]}" -c:v mjpeg "${one[@]}" -q:v 10 -pix_fmt yuvj420p -fflags +bitexact "last$d-mjpeg.avi"
    "${ff[@]}" "${src[@]}" -c:v mpeg2video "${one[@]}" -g 15 -bf 2 -q:v 4 -flags +bitexact -fflags +bitexact \
        -packetsize 64 -f vob "last$d-mpeg2.mpg"
done
noise=(-f lavfi -i "nullsrc=s=128x96:r=25:d=4,geq=lum='random(1)*255':cb=128:cr=128")
"${ff[@]}" "${noise[@]}" -c:v libx264 "${one[@]}" -preset veryfast -crf 30 -g 25 -bf 2 -pix_fmt yuv420p \
    -fflags +bitexact noise.mp4
"${ff[@]}" "${noise[@]}" -c:v libx264 "${one[@]}" -preset veryfast -crf 30 -g 25 -bf 2 -pix_fmt yuv420p \
    -fflags +bitexact noise.mkv
python3 - <<'PY'
import random
# frozen.mp4: the one entry of its time-to-sample table made an hour (in its media header's time
# scale, version 0: after version, flags and two dates).
d = bytearray(open("frozen.mp4", "rb").read())
at = d.find(b"mdhd") + 4 + 4 + 4 + 4
scale = int.from_bytes(d[at:at + 4], "big")
at = d.find(b"stts") + 4 + 4 + 4 + 4
d[at:at + 4] = (scale * 3600).to_bytes(4, "big")
open("frozen.mp4", "wb").write(d)
# damaged.avi: each chunk of the movi list filled with random bytes.
d = bytearray(open("h264.avi", "rb").read())
r = random.Random(48)
at = d.find(b"movi") + 4
while at + 8 <= len(d):
    size = int.from_bytes(d[at + 4:at + 8], "little")
    if d[at:at + 4] == b"idx1" or at + 8 + size > len(d):
        break
    for k in range(at + 8, at + 8 + size):
        d[k] = r.randrange(256)
    at += 8 + size + (size & 1)
open("damaged.avi", "wb").write(d)
# shortheader.avi: the main header's total of pictures and the stream header's length made a quarter
# of what the file holds (as a recording whose headers were written before it stopped).
d = bytearray(open("h264.avi", "rb").read())
at = d.find(b"avih") + 8 + 16
d[at:at + 4] = (int.from_bytes(d[at:at + 4], "little") // 4).to_bytes(4, "little")
at = d.find(b"strh") + 8 + 32
d[at:at + 4] = (int.from_bytes(d[at:at + 4], "little") // 4).to_bytes(4, "little")
open("shortheader.avi", "wb").write(d)
PY
# vp8altref.webm: 20 s of a 128 x 96 test pattern in VP8, made in two passes with alternate
# reference frames, each a packet of its own that gives no picture (500 pictures in 594 packets).
for pass in 1 2; do
    out=vp8altref.webm
    [[ $pass == 1 ]] && out=/dev/null
    "${ff[@]}" -f lavfi -i "testsrc2=s=128x96:r=25:d=20" -c:v libvpx "${one[@]}" -b:v 80k -auto-alt-ref 1 \
        -lag-in-frames 6 -pass "$pass" -passlogfile vp8altref -fflags +bitexact -f webm "$out"
done
rm -f vp8altref-0.log
for size in 1920x1080:1080p 3840x2160:2160p; do
    "${ff[@]}" -f lavfi -i "testsrc2=s=${size%%:*}:r=25:d=0.4" -c:v libx264 "${one[@]}" -preset veryfast -crf 32 -pix_fmt yuv420p \
        "../../../bench/data/h264-${size##*:}.avi"
done
"${ff[@]}" -f lavfi -i "color=c=navy:s=3840x2160:r=25:d=10" -f lavfi -i "color=c=yellow:s=240x240:r=25:d=10" \
    -filter_complex "[0:v][1:v]overlay=x='mod(t*300\,3600)':y=800,format=yuv420p[o]" -map "[o]" \
    -c:v libx264 "${one[@]}" -preset veryfast -crf 30 -g 1000 -sc_threshold 0 \
    ../../../bench/data/h264-2160p-longgop.avi
