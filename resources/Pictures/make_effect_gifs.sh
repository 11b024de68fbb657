#!/usr/bin/env bash
# Draws the GIF effect library (System/Effects/<folder>/*.gif in the working folder) with
# ImageMagick: a few small looping animations per folder, 48 x 48, meant to be scaled down onto a
# pixel matrix. Run it after a change here and commit the GIF files with it.
set -euo pipefail
cd "$(dirname "$0")"
im=/usr/bin/convert
[[ -x $im ]] || im=convert
out=../WorkFolder/System/Effects
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
S=48

# anim FOLDER NAME FRAMES DELAY(1/100 s) FUNCTION: FUNCTION i n prints the ImageMagick drawing
# arguments of frame i of n, drawn on black.
anim() {
    local folder=$1 name=$2 n=$3 delay=$4 fn=$5 i
    mkdir -p "$out/$folder"
    for ((i = 0; i < n; i++)); do
        local args=()
        mapfile -t args < <("$fn" "$i" "$n")
        "$im" -size ${S}x${S} xc:black "${args[@]}" "$tmp/f$(printf %03d "$i").png"
    done
    "$im" -delay "$delay" -loop 0 "$tmp"/f*.png "$out/$folder/$name.gif"
    rm -f "$tmp"/f*.png
}

# Prints awk's result of an expression over i and n.
calc() { awk -v i="$1" -v n="$2" "BEGIN { pi = 3.14159265; $3 }"; }

# Particles: dots moving on fixed, pseudo-random paths.
sparks() {
    calc "$1" "$2" 'srand(7); for (k = 0; k < 18; k++) { x = int(rand() * 48); s = rand() * 2 + 1;
        y = (48 - ((i * s * 4 + rand() * 48) % 56)); h = k % 3;
        c = (h == 0) ? "#ffd040" : (h == 1) ? "#ff7020" : "#fff0c0";
        printf "-fill\n%s\n-draw\ncircle %d,%d %d,%d\n", c, x, y, x + 1, y }'
}
snow() {
    calc "$1" "$2" 'srand(3); for (k = 0; k < 22; k++) { x0 = rand() * 48; s = rand() + 0.5; p = rand() * 48;
        y = (p + i * s * 3) % 52 - 2; x = x0 + 2 * sin(i * 2 * pi / n + k);
        printf "-fill\n#e8f0ff\n-draw\ncircle %d,%d %d,%d\n", x, y, x + 1, y }'
}
fireflies() {
    calc "$1" "$2" 'srand(11); for (k = 0; k < 14; k++) { x = 4 + rand() * 40; y = 4 + rand() * 40; ph = rand() * 2 * pi;
        v = int(127 + 127 * sin(i * 2 * pi / n + ph)); if (v < 40) continue;
        printf "-fill\n#%02x%02x00\n-draw\ncircle %d,%d %d,%d\n", v, v, x, y, x + 2, y }'
}
burst() {
    calc "$1" "$2" 'r = 2 + i * 22 / n; for (k = 0; k < 12; k++) { a = k * 2 * pi / 12;
        x = 24 + r * cos(a); y = 24 + r * sin(a); v = int(255 - i * 200 / n);
        printf "-fill\n#%02x40%02x\n-draw\ncircle %d,%d %d,%d\n", v, 255 - v, x, y, x + 2, y }'
}

# Spirals: arms turning around the centre.
spiral() {
    calc "$1" "$2" 'for (arm = 0; arm < 3; arm++) for (t = 0; t < 40; t++) { a = t * 0.18 + arm * 2 * pi / 3 + i * 2 * pi / n;
        r = t * 0.6; x = 24 + r * cos(a); y = 24 + r * sin(a); c = (arm == 0) ? "#ff3040" : (arm == 1) ? "#30ff60" : "#4060ff";
        printf "-fill\n%s\n-draw\ncircle %.1f,%.1f %.1f,%.1f\n", c, x, y, x + 1.2, y }'
}
pinwheel() {
    calc "$1" "$2" 'for (k = 0; k < 6; k++) { a = k * pi / 3 + i * pi / 3 / n * 2;
        x1 = 24 + 30 * cos(a); y1 = 24 + 30 * sin(a); x2 = 24 + 30 * cos(a + pi / 6); y2 = 24 + 30 * sin(a + pi / 6);
        c = (k % 3 == 0) ? "#ff2020" : (k % 3 == 1) ? "#ffe020" : "#2080ff";
        printf "-fill\n%s\n-draw\npolygon 24,24 %.1f,%.1f %.1f,%.1f\n", c, x1, y1, x2, y2 }'
}
vortex() {
    calc "$1" "$2" 'for (k = 0; k < 8; k++) { r = 4 + k * 2.6; a = i * 2 * pi / n * (1 + k * 0.25);
        x = 24 + r * cos(a); y = 24 + r * sin(a); v = 80 + k * 22;
        printf "-fill\n#%02x%02xff\n-draw\ncircle %.1f,%.1f %.1f,%.1f\n", 255 - v, v, x, y, x + 3, y }'
}
twister() {
    calc "$1" "$2" 'a = i * pi / n; for (k = 0; k < 2; k++) { b = a + k * pi / 2;
        printf "-stroke\n%s\n-strokewidth\n5\n-draw\nline %.1f,%.1f %.1f,%.1f\n", k ? "#ff40ff" : "#40ffff",
        24 - 22 * cos(b), 24 - 22 * sin(b), 24 + 22 * cos(b), 24 + 22 * sin(b) }'
}

# Anim: simple moving shapes.
bounce() {
    calc "$1" "$2" 't = i / n; y = 40 - 32 * 4 * t * (1 - t); x = 8 + 32 * t;
        printf "-fill\n#ff8020\n-draw\ncircle %.1f,%.1f %.1f,%.1f\n-fill\n#404040\n-draw\nrectangle 0,46 47,47\n", x, y, x + 6, y'
}
equalizer() {
    calc "$1" "$2" 'srand(5); for (k = 0; k < 6; k++) { ph = rand() * 2 * pi; sp = 1 + int(rand() * 3);
        h = 10 + 16 * (1 + sin(i * 2 * pi * sp / n + ph)); x = 2 + k * 8;
        printf "-fill\n#20e040\n-draw\nrectangle %d,%d %d,47\n-fill\n#ff4020\n-draw\nrectangle %d,%d %d,%d\n", x, 48 - h, x + 5, x, 48 - h, x + 5, 50 - h }'
}
heart() {
    calc "$1" "$2" 's = 1 + 0.25 * sin(i * 2 * pi / n); r = 7 * s;
        printf "-fill\n#ff2050\n-draw\ncircle %.1f,%.1f %.1f,%.1f\n-draw\ncircle %.1f,%.1f %.1f,%.1f\n", 24 - r, 20, 24, 20, 24 + r, 20, 24, 20;
        printf "-draw\npolygon %.1f,%.1f %.1f,%.1f 24,%.1f\n", 24 - 2 * r, 22, 24 + 2 * r, 22, 22 + 2.4 * r'
}
walker() {
    calc "$1" "$2" 'x = (i * 56 / n) - 4; for (k = 0; k < 4; k++) printf "-fill\n#%s\n-draw\nrectangle %d,%d %d,%d\n",
        (k % 2 ? "ffff40" : "40a0ff"), x - k * 12, 8 + k * 10, x - k * 12 + 8, 14 + k * 10'
}

# Neon: glowing outlines that pulse and change colour.
neonring() {
    calc "$1" "$2" 'h = i / n; r = int(128 + 127 * sin(2 * pi * h)); g = int(128 + 127 * sin(2 * pi * h + 2.1));
        b = int(128 + 127 * sin(2 * pi * h + 4.2)); rad = 14 + 4 * sin(4 * pi * h);
        printf "-fill\nnone\n-stroke\n#%02x%02x%02x\n-strokewidth\n4\n-draw\ncircle 24,24 %.1f,24\n", r, g, b, 24 + rad;
        printf "-stroke\n#ffffff\n-strokewidth\n1\n-draw\ncircle 24,24 %.1f,24\n", 24 + rad'
}
neonsquare() {
    calc "$1" "$2" 'h = i / n; v = int(160 + 95 * sin(2 * pi * h)); d = 6 + 10 * (i % (n / 2)) / (n / 2);
        printf "-fill\nnone\n-stroke\n#%02x20%02x\n-strokewidth\n3\n-draw\nrectangle %d,%d %d,%d\n", v, 255 - v / 2, d, d, 47 - d, 47 - d;
        printf "-stroke\n#20%02x%02x\n-draw\nrectangle %d,%d %d,%d\n", v, v, 23 - d / 2, 23 - d / 2, 24 + d / 2, 24 + d / 2'
}
neonwave() {
    calc "$1" "$2" 'for (x = 0; x < 48; x += 2) { y = 24 + 14 * sin(x * 2 * pi / 32 + i * 2 * pi / n);
        printf "-fill\n#20ff80\n-draw\ncircle %d,%.1f %d,%.1f\n", x, y, x + 1.5, y }'
}
neonzigzag() {
    calc "$1" "$2" 'o = i * 12 / n; printf "-fill\nnone\n-stroke\n#ff30c0\n-strokewidth\n3\n-draw\npolyline";
        for (k = -1; k < 7; k++) printf " %d,%d", k * 8 + o, (k % 2) ? 10 : 38; printf "\n"'
}

# Others: colour washes and sweeps.
rainbow() {
    calc "$1" "$2" 'for (x = 0; x < 48; x += 4) { h = x / 48 + i / n; r = int(128 + 127 * sin(2 * pi * h));
        g = int(128 + 127 * sin(2 * pi * h + 2.1)); b = int(128 + 127 * sin(2 * pi * h + 4.2));
        printf "-fill\n#%02x%02x%02x\n-draw\nrectangle %d,0 %d,47\n", r, g, b, x, x + 3 }'
}
scanner() {
    calc "$1" "$2" 't = i / n * 2; if (t > 1) t = 2 - t; x = 2 + t * 40;
        printf "-fill\n#ff0000\n-draw\nrectangle %d,0 %d,47\n-fill\n#600000\n-draw\nrectangle %d,0 %d,47\n", x, x + 5, x - 4, x - 1'
}
checker() {
    calc "$1" "$2" 'for (y = 0; y < 4; y++) for (x = 0; x < 4; x++) if ((x + y + i) % 2)
        printf "-fill\n%s\n-draw\nrectangle %d,%d %d,%d\n", (i % 4 < 2) ? "#ffffff" : "#2060ff", x * 12, y * 12, x * 12 + 11, y * 12 + 11'
}
plasma() {
    calc "$1" "$2" 'for (y = 0; y < 48; y += 6) for (x = 0; x < 48; x += 6) {
        v = sin(x / 7 + i * 2 * pi / n) + sin(y / 5 - i * 2 * pi / n) + sin((x + y) / 9);
        r = int(128 + 127 * sin(v * pi / 2)); g = int(128 + 127 * sin(v * pi / 2 + 2)); b = int(128 + 127 * sin(v * pi / 2 + 4));
        printf "-fill\n#%02x%02x%02x\n-draw\nrectangle %d,%d %d,%d\n", r, g, b, x, y, x + 5, y + 5 }'
}

rm -rf "$out"
anim Particles Sparks 16 8 sparks
anim Particles Snow 16 10 snow
anim Particles Fireflies 20 8 fireflies
anim Particles Burst 12 8 burst
anim Spirals Spiral 18 6 spiral
anim Spirals Pinwheel 12 8 pinwheel
anim Spirals Vortex 24 6 vortex
anim Spirals Twister 12 8 twister
anim Anim Bounce 16 6 bounce
anim Anim Equalizer 16 8 equalizer
anim Anim Heart 12 8 heart
anim Anim Walker 16 8 walker
anim Neon Ring 20 8 neonring
anim Neon Square 16 8 neonsquare
anim Neon Wave 16 6 neonwave
anim Neon Zigzag 12 8 neonzigzag
anim Others Rainbow 24 6 rainbow
anim Others Scanner 20 5 scanner
anim Others Checker 8 25 checker
anim Others Plasma 16 10 plasma
