#!/bin/sh
# check_fit.sh: on the display it is run on (under xvfb-run), starts a window manager that frames
# windows with a title bar, runs the fitting tests at QT_SCALE_FACTOR=SCALE, and last starts the
# shipped game and reads its window as the window manager placed it, in the screen's own pixels:
# the window with its frame must come to lie on the screen.
# Usage: check_fit.sh SCALE FIT_TESTS DOLMIR ASSETS
set -u
scale="$1" tests="$2" dolmir="$(realpath "$3")" assets="$4"
LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp"
export LSAN_OPTIONS
work="$(mktemp -d)"
game=""
# The window manager's own settings, never the user's.
XDG_CONFIG_HOME="$work/config" openbox >"$work/wm.log" 2>&1 &
wm=$!
trap 'kill $game $wm 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
# A machine busy with other tests may keep it a while from taking the screen.
for _ in $(seq 600); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 $wm 2>/dev/null || break
    sleep 0.1
done
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "the window manager did not start:"
    cat "$work/wm.log"
    exit 1
fi
export QT_SCALE_FACTOR="$scale"
"$tests" || exit 1

# The game keeps its records in the player's data folder and its settings in the player's
# configuration folder: this one keeps its own.
XDG_DATA_HOME="$work/data"
XDG_CONFIG_HOME="$work/game-config"
export XDG_DATA_HOME XDG_CONFIG_HOME
cd "$assets" || exit 1
"$dolmir" 2>"$work/game.log" &
game=$!
screen="$(xwininfo -root | sed -n 's/.*-geometry \([0-9]*x[0-9]*\).*/\1/p')"
sw="${screen%x*}" sh="${screen#*x}"
where="no window named Tarvik-Dolmir on show"
for _ in $(seq 300); do
    sleep 0.1
    # The window on show of those the game named so: a window it hid keeps its name.
    info=""
    for id in $(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Tarvik-Dolmir".*/\1/p'); do
        if xwininfo -id "$id" | grep -q 'Map State: IsViewable'; then
            info="$(xwininfo -id "$id")"
            extents="$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.* = \([0-9, ]*\)$/\1/p' |
                       tr -d ' ')"
        fi
    done
    [ -n "$info" ] && [ -n "$extents" ] || continue
    x="$(echo "$info" | sed -n 's/.*Absolute upper-left X: *\(-\{0,1\}[0-9]*\).*/\1/p')"
    y="$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *\(-\{0,1\}[0-9]*\).*/\1/p')"
    w="$(echo "$info" | sed -n 's/.*Width: *\([0-9]*\).*/\1/p')"
    h="$(echo "$info" | sed -n 's/.*Height: *\([0-9]*\).*/\1/p')"
    IFS=, read -r left right top bottom <<EXTENTS
$extents
EXTENTS
    [ "$top" -gt 0 ] || continue  # not yet framed with its title bar
    fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    where="${fx},${fy} ${fw}x${fh}"
    if [ "$fx" -ge 0 ] && [ "$fy" -ge 0 ] && [ $((fx + fw)) -le "$sw" ] &&
       [ $((fy + fh)) -le "$sh" ]; then
        echo "the game's window with its frame lies at $where on the $screen screen"
        exit 0
    fi
done
echo "the game's window with its frame lies at $where, off the $screen screen"
cat "$work/game.log"
exit 1
