#!/bin/sh
# check.sh: plays a replay script beside the game's pictures and compares what the driver
# prints, and its exit status, with the expected ones.
# Usage: check.sh REPLAY ASSETS SCRIPT EXPECTED_OUTPUT EXPECTED_STATUS
set -u
replay="$1" assets="$2" script="$3" expected="$4" status="$5"
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
cd "$assets" || exit 1
"$replay" "$script" > "$out"
rc=$?
if [ "$rc" -ne "$status" ]; then
    echo "exit status $rc, expected $status"
    exit 1
fi
diff -u "$expected" "$out"
