#!/bin/sh
# run_startup.sh: start-up to the first painted main menu, and peak memory, of the game
# against a bare Qt window with one label, on the same display in the same run.
# Usage: run_startup.sh BUILD_DIR [RUNS]   (under xvfb-run for a real display, else offscreen)
set -eu
build="$(cd "$1" && pwd)"
runs="${2:-20}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
cd "$(dirname "$0")/../assets"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
measure() {  # prints the median wall time in ms and the median peak RSS in KiB
    runs_file="$(mktemp)"
    for i in $(seq "$runs"); do
        start=$(date +%s%N)
        peak=$(/usr/bin/time -f '%M' "$1" 2>&1 >/dev/null | tail -n 1)
        end=$(date +%s%N)
        echo "$(( (end - start) / 100000 )) $peak" >> "$runs_file"  # tenths of a millisecond
    done
    echo "$(awk '{ print $1 / 10 }' "$runs_file" | median) $(awk '{ print $2 }' "$runs_file" | median)"
    rm -f "$runs_file"
}
bare="$(measure "$build/bench/dolmir-bench-bare-window")"
game="$(measure "$build/bench/dolmir-bench-game-window")"
echo "$bare $game" | awk '{ printf "start-up to first paint: bare %.1f ms, game %.1f ms (x%.2f)\n", $1, $3, $3 / $1;
                           printf "peak memory:             bare %d KiB, game %d KiB (x%.2f)\n", $2, $4, $4 / $2 }'
