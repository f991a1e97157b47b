#!/bin/sh
# run_startup.sh: processor time (user + system) and peak memory of the game's start-up to its
# first painted main menu, against a bare Qt window with one label, in interleaved runs.
# Usage: run_startup.sh BUILD_DIR [RUNS]   (under xvfb-run for a real display, else offscreen)
set -eu
build="$(cd "$1" && pwd)"
runs="${2:-20}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
cd "$(dirname "$0")/../assets"
# The game writes its record as it starts; the runs keep theirs out of the player's own folder.
XDG_DATA_HOME="$(mktemp -d)"
export XDG_DATA_HOME
trap 'rm -rf "$XDG_DATA_HOME"' EXIT
"$build/bench/dolmir-bench-startup-runs" "$runs" \
    "$build/bench/dolmir-bench-bare-window" "$build/bench/dolmir-bench-game-window"
