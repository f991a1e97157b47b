#!/bin/sh
# run_startup.sh: start-up to the first painted main menu, and peak memory, of the game
# against a bare Qt window with one label, on the same display in the same run.
# Usage: run_startup.sh BUILD_DIR [RUNS]   (under xvfb-run for a real display, else offscreen)
set -eu
build="$1"
runs="${2:-20}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
cd "$(dirname "$0")/../assets"
measure() {  # prints the median wall time in ms and the median peak RSS in KiB
    for i in $(seq "$runs"); do
        /usr/bin/time -f '%e %M' "$1" 2>&1 >/dev/null | tail -n 1
    done | awk '{ t[NR] = $1 * 1000; m[NR] = $2 }
                END { n = asort(t); asort(m); printf "%d %d\n", t[int((n + 1) / 2)], m[int((n + 1) / 2)] }'
}
bare="$(measure "$build/bench/dolmir-bench-bare-window")"
game="$(measure "$build/bench/dolmir-bench-game-window")"
echo "$bare $game" | awk '{ printf "start-up to first paint: bare %d ms, game %d ms (x%.2f)\n", $1, $3, $3 / ($1 ? $1 : 1);
                           printf "peak memory:             bare %d KiB, game %d KiB (x%.2f)\n", $2, $4, $4 / $2 }'
