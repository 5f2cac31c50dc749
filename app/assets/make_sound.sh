#!/bin/sh
# Remakes lib/assets/sounds/17571.mp3, the notification chime: two soft bell
# tones a sixth apart (G5, then E6), each with a few quieter overtones and a
# fading tail, about 0.85 s in all. Needs sox and lame.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out="$here/lib/assets/sounds/17571.mp3"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# tone FILE FREQ LENGTH DELAY: a bell-like tone starting DELAY seconds in.
tone() {
    sox -n -r 44100 -c 1 "$tmp/f.wav" synth "$3" sine "$2" vol 0.60 fade t 0.008 "$3" "$(echo "$3 - 0.01" | bc)"
    sox -n -r 44100 -c 1 "$tmp/o2.wav" synth "$3" sine "$(echo "$2 * 2" | bc)" vol 0.18 fade l 0.006 "$(echo "$3 * 0.6" | bc)" "$(echo "$3 * 0.6 - 0.01" | bc)" pad 0 "$(echo "$3 * 0.4" | bc)"
    sox -n -r 44100 -c 1 "$tmp/o3.wav" synth "$3" sine "$(echo "$2 * 3.01" | bc)" vol 0.07 fade l 0.006 "$(echo "$3 * 0.35" | bc)" "$(echo "$3 * 0.35 - 0.01" | bc)" pad 0 "$(echo "$3 * 0.65" | bc)"
    sox -m "$tmp/f.wav" "$tmp/o2.wav" "$tmp/o3.wav" "$1" pad "$4"
}

tone "$tmp/t1.wav" 783.99 0.45 0
tone "$tmp/t2.wav" 1318.51 0.65 0.17
sox -V1 -m "$tmp/t1.wav" "$tmp/t2.wav" "$tmp/chime.wav" pad 0 0.1 reverb 15 40 30 gain -n -4 trim 0 0.85 fade t 0 0.85 0.05
mkdir -p "$(dirname "$out")"
lame --quiet -m m -b 64 --resample 44.1 "$tmp/chime.wav" "$out"
