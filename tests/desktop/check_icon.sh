#!/bin/sh
# check_icon.sh: starts the shipped game on the display it is run on (under xvfb-run) and reads
# its window's icon as a task bar does, from the window's _NET_WM_ICON property.
# Usage: check_icon.sh DOLMIR ASSETS
set -u
dolmir="$1" assets="$2"
log="$(mktemp)"
# The game records what is played in the player's data folder and keeps its settings in the
# player's configuration folder: a test keeps its own.
XDG_DATA_HOME="$(mktemp -d)"
XDG_CONFIG_HOME="$(mktemp -d)"
export XDG_DATA_HOME XDG_CONFIG_HOME
cd "$assets" || exit 1
"$dolmir" 2>"$log" &
pid=$!
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; rm -rf "$log" "$XDG_DATA_HOME" "$XDG_CONFIG_HOME"' EXIT
expected="$(file -b dolmir.png | sed -n 's/.*, \([0-9]* x [0-9]*\),.*/\1/p')"
icon=""
for _ in $(seq 240); do
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "the game ended before its window could be read:"
        cat "$log"
        exit 1
    fi
    if icon="$(xprop -name Tarvik-Dolmir _NET_WM_ICON 2>/dev/null)"; then
        case "$icon" in
            *"Icon ($expected)"*) echo "icon ok: $expected"; exit 0 ;;
        esac
    fi
    sleep 0.25
done
echo "no icon of $expected on the game's window: ${icon:-no window named Tarvik-Dolmir}" | head -n 1
exit 1
