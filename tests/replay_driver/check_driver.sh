#!/bin/sh
# check_driver.sh: the replay driver's edges: a script it cannot read, a closed standard input,
# and the runtime folder a killed driver leaves in the temporary folder.
# Usage: check_driver.sh REPLAY ASSETS
set -u
replay="$1" assets="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$assets" || exit 1
failures=0

fail() {
    echo "$1"
    failures=$((failures + 1))
}

# expect NAME STATUS STDERR: the last run's exit status and standard error
expect() {
    [ "$status" -eq "$2" ] || fail "$1: exit status $status, expected $2"
    [ "$(cat "$tmp/err")" = "$3" ] || fail "$1: standard error '$(cat "$tmp/err")', expected '$3'"
}

timeout 60 "$replay" "$tmp" > /dev/null 2> "$tmp/err"
status=$?
expect "a folder as the script" 2 "line 1: cannot read script"

timeout 60 "$replay" < "$tmp" > /dev/null 2> "$tmp/err"
status=$?
expect "a folder as standard input" 2 "line 1: cannot read script"

timeout 60 "$replay" <&- > /dev/null 2> "$tmp/err"
status=$?
expect "standard input closed" 2 "standard input is not open"

# Two drivers killed while they play leave at most one folder behind, whatever they made.
mkdir "$tmp/t"
mkfifo "$tmp/in" "$tmp/out"
for run in 1 2; do
    env -u XDG_RUNTIME_DIR TMPDIR="$tmp/t" "$replay" < "$tmp/in" > "$tmp/out" 2> /dev/null &
    pid=$!
    exec 3> "$tmp/in" 4< "$tmp/out"
    # Enough output to fill the driver's buffer: once a line comes back, it is playing.
    for i in $(seq 40); do echo dump; done >&3
    if ! timeout 60 head -n 1 <&4 > /dev/null; then
        fail "run $run: the driver printed nothing"
    fi
    kill -KILL "$pid"
    wait "$pid" 2> /dev/null
    exec 3>&- 4<&-
done
left="$(ls -A "$tmp/t")"
[ "$(echo "$left" | wc -w)" -le 1 ] || fail "killed drivers left behind: $left"
for folder in "$tmp"/t/*; do
    [ ! -e "$folder" ] || [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is not private"
done

[ "$failures" -eq 0 ]
