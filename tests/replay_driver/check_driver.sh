#!/bin/sh
# check_driver.sh: the replay driver's edges: a script it cannot read, a closed standard input,
# records it must not write and output it cannot write, rolls a script did not give, and the
# runtime folder a killed driver leaves in the temporary folder.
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
    [ "$(cat "$tmp/err")" = "$3" ] ||
        fail "$1: standard error '$(head -c 300 "$tmp/err")', expected '$3'"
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

timeout 60 "$replay" "$tmp" >&- 2> "$tmp/err"
status=$?
expect "standard output closed" 2 "standard output is not open"

head -c 3000000 /dev/zero | tr '\0' x | timeout 60 "$replay" > /dev/null 2> "$tmp/err"
status=$?
expect "a line of 3 MB" 2 "line 1: line too long"

# A record that is the script under any of its names, a folder or a pipe is refused before
# anything is written: the script is left whole.
printf 'get Label4\nclick Newgame\n' > "$tmp/script"
cp "$tmp/script" "$tmp/original"
ln "$tmp/script" "$tmp/hard"
ln -s script "$tmp/soft"
mkfifo "$tmp/pipe"
for record in "$tmp/script" "$tmp/hard" "$tmp/soft" "$tmp/./script" "$tmp/../${tmp##*/}//script"; do
    timeout 60 "$replay" --record "$record" "$tmp/script" > /dev/null 2> "$tmp/err"
    status=$?
    expect "record $record" 2 "cannot write record '$record': it is the script"
    cmp -s "$tmp/script" "$tmp/original" || fail "record $record: the script was changed"
done
timeout 60 "$replay" --record "$tmp/soft" < "$tmp/script" > /dev/null 2> "$tmp/err"
status=$?
expect "record of standard input" 2 "cannot write record '$tmp/soft': it is the script"
cmp -s "$tmp/script" "$tmp/original" || fail "record of standard input: the script was changed"
timeout 60 "$replay" --record "$tmp" "$tmp/script" > /dev/null 2> "$tmp/err"
status=$?
expect "record in a folder" 2 "cannot write record '$tmp': it is a folder"
timeout 60 "$replay" --record "$tmp/pipe" "$tmp/script" > /dev/null 2> "$tmp/err"
status=$?
expect "record in a pipe" 2 "cannot write record '$tmp/pipe': it is a pipe"
timeout 60 "$replay" --record "$tmp/new" "$tmp/script" > /dev/null 2> "$tmp/err"
status=$?
expect "a new record" 0 ""
grep -qx 'click Newgame' "$tmp/new" || fail "a new record: no click in it"

# A record or a print that cannot be written, as on a full disk, is no success.
timeout 60 "$replay" --record /dev/full "$tmp/script" > /dev/null 2> "$tmp/err"
status=$?
expect "record on a full disk" 2 "cannot write record '/dev/full'"
timeout 60 "$replay" "$tmp/script" > /dev/full 2> "$tmp/err"
status=$?
expect "print on a full disk" 2 "cannot write standard output"

# A battle action that draws a roll the script did not give is told once, unless a record
# takes the rolls down.
{
    printf 'click Newgame\nclick gold200\nclick Savenames\nclick Saveclases\n'
    for i in $(seq 20); do printf 'click SilaProkachka1\nclick SilaProkachka2\n'; done
    printf 'click KonecProkachka\nclick KonecShop1\nclick KonecShop1\n'
    printf 'rolls 100\nclick Grud\nclick Nogi\nclick Grud\nget hodit\n'
} > "$tmp/battle"
timeout 60 "$replay" "$tmp/battle" > "$tmp/printed" 2> "$tmp/err"
status=$?
expect "rolls not given" 0 "warning: line 50: a roll the script did not give was drawn at random; the replay may differ from the game"
grep -q '^hodit	' "$tmp/printed" || fail "rolls not given: the battle was not printed"
timeout 60 "$replay" --record "$tmp/battle-record" "$tmp/battle" > /dev/null 2> "$tmp/err"
status=$?
expect "rolls not given, with a record" 0 ""

# A record played from a folder without the pictures finds them where the game does.
mkdir "$tmp/elsewhere"
printf 'get Image1\nget Image2\n' > "$tmp/pictures"
(cd "$tmp/elsewhere" && timeout 60 "$replay" "$tmp/pictures" > "$tmp/printed" 2> "$tmp/err")
status=$?
expect "pictures from elsewhere" 0 ""
[ "$(cat "$tmp/printed")" = "$(printf 'Image1\t250x350\nImage2\t250x350')" ] ||
    fail "pictures from elsewhere: printed '$(head -c 300 "$tmp/printed")'"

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
