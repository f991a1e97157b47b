#!/bin/sh
# run_startup.sh: processor time (user + system) and peak memory of the game's start-up to its
# first painted main menu, against a bare Qt window with one label and against the same main
# menu in plain Qt widgets, in interleaved runs.
# Usage: run_startup.sh BUILD_DIR [RUNS]   (under xvfb-run for a real display, else offscreen)
set -eu
build="$(cd "$1" && pwd)"
runs="${2:-20}"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
cd "$(dirname "$0")/../assets"
# The game reads its settings and records as it starts; the runs keep to folders of their own.
XDG_DATA_HOME="$(mktemp -d)"
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_DATA_HOME XDG_CONFIG_HOME
trap 'rm -rf "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT
echo "the game against a bare window with one label:"
"$build/bench/dolmir-bench-startup-runs" "$runs" \
    "$build/bench/dolmir-bench-bare-window" "$build/bench/dolmir-bench-game-window"
echo "the game against its main menu alone in plain Qt widgets:"
"$build/bench/dolmir-bench-startup-runs" "$runs" \
    "$build/bench/dolmir-bench-plain-menu" "$build/bench/dolmir-bench-game-window"
