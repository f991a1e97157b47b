#!/bin/sh
# check_command_line.sh: dolmir-arena's command line: --help, faults refused at once and printed
# escaped, a heat map it could not write refused before any game, lost output a failure.
# Usage: check_command_line.sh DOLMIR_ARENA
set -u
arena="$1"
work="$(mktemp -d)"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
cd "$work" || exit 1
esc="$(printf '\033')" bel="$(printf '\007')"
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# run ARGS...: the arena's status in $status, its output in out.txt and err.txt. A refusal comes
# at once; anything that plays games instead would run for hours, and is stopped.
run() {
    timeout 20 "$arena" "$@" > out.txt 2> err.txt
    status=$?
}

# refused FAULT ARGS...: status 2, nothing on standard output, the fault on standard error, and
# no control character of the arguments reaching the terminal.
refused() {
    fault="$1"
    shift
    run "$@"
    [ "$status" -eq 2 ] || fail "$*: status $status, expected 2"
    [ -s out.txt ] && fail "$*: printed $(cat out.txt)"
    grep -qF -- "$fault" err.txt || fail "$*: no '$fault' in: $(cat err.txt)"
    grep -q "[$esc$bel]" err.txt && fail "$*: a raw control character in: $(cat err.txt)"
}

# Golds the game does not offer: the set-up would never leave the gold screen.
for gold in 7 250 100000; do
    refused "gold '$gold'" --gold "$gold" --games 10
    refused "gold '$gold'" --search-builds 2 --gold "$gold"
    refused "gold '$gold'" --show-builds yes --gold "$gold"
done
refused "usage: dolmir-arena" --gold 0

# What the arguments carry is printed, never played on the terminal.
refused "unknown option '--x\\x1b]0;pwned\\x07'" "--x$esc]0;pwned$bel" 1
refused "no player '\\x1b[2J'" --a "${esc}[2J"
refused "'1\\x1b[2J'" --games "1${esc}[2J"
refused "unknown option '\\x1b]0;x\\x07'" "$esc]0;x$bel"
refused "'--seed' needs a value" --games 10 --seed
refused "--sides takes" --sides "${esc}[2J"

# The search for a best response: against a level of the computer's only, from one seat of two,
# and with none of a match's options, which it would quietly ignore.
refused "--exploit takes novice, fighter or master, not 'random'" --exploit random
refused "--exploit takes novice, fighter or master, not '\\x1b[2J'" --exploit "${esc}[2J"
refused "'--exploit' needs a value" --seat 1 --exploit
refused "not a number from 1 to 2: '3'" --exploit novice --seat 3
refused "--seat goes with --exploit only" --games 10 --seat 2
refused "--heatmap does not go with --exploit" --exploit master --heatmap map.png
refused "--a does not go with --exploit" --a novice --exploit novice
refused "--a does not go with --mix-builds" --mix-builds 2 --a master
refused "not a number from 1 to 100000: '0'" --mix-builds 0
refused "--exploit-rows takes yes or no" --exploit master --exploit-rows maybe
refused "gold '250'" --exploit fighter --gold 250
[ -e map.png ] && fail "the refused search left a heat map"

# A heat map that cannot be written is refused before the games, not after them.
mkdir folder locked
chmod 555 locked
refused "'folder'" --games 1000000000 --heatmap folder
refused "'missing/map.png'" --games 1000000000 --heatmap missing/map.png
refused "'\\x1b]0;x\\x07/map.png'" --games 1000000000 --heatmap "$esc]0;x$bel/map.png"
unwritable=locked/map.png
# The superuser writes into a locked folder; a place the kernel keeps to itself stands in.
if (: > locked/probe) 2> /dev/null; then
    unwritable=/sys/dolmir-arena-map.png
    (: > "$unwritable") 2> /dev/null && unwritable=
fi
if [ -n "$unwritable" ]; then
    refused "'$unwritable'" --games 1000000000 --heatmap "$unwritable"
else
    echo "note: no unwritable place to try"
fi
[ -e locked/map.png ] && fail "the refused heat map was left behind"

# --help: every option on standard output, and the games not played.
run --help
[ "$status" -eq 0 ] || fail "--help: status $status"
[ -s err.txt ] && fail "--help wrote on standard error: $(cat err.txt)"
for option in --a --b --gold --classes --games --seed --threads --sides --max-acts --builds \
              --heatmap --search-builds --search-each --search-against --show-builds --exploit \
              --seat --exploit-rows --mix-builds --help; do
    grep -qE -- "(^|[[ ])$option([] ,]|\$)" out.txt || fail "--help does not show $option"
done
cp out.txt help.txt
run -h
cmp -s out.txt help.txt || fail "-h differs from --help"
run --games 10 --help
cmp -s out.txt help.txt || fail "--help after another option differs from --help alone"

# Figures that could not be written are a failure, on every way out.
for args in "--games 20 --threads 1" "--show-builds yes" "--help"; do
    # shellcheck disable=SC2086
    timeout 60 "$arena" $args > /dev/full 2> err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "$args > /dev/full: status $status, expected 1"
    grep -q "cannot write" err.txt || fail "$args > /dev/full said: $(cat err.txt)"
    # shellcheck disable=SC2086
    timeout 60 "$arena" $args >&- 2> err.txt
    status=$?
    [ "$status" -eq 1 ] || fail "$args with standard output closed: status $status, expected 1"
done

# The offered golds still play, and a heat map that can be written is.
run --games 49 --threads 1 --gold 500 --heatmap map.png
[ "$status" -eq 0 ] || fail "a match with a heat map: status $status: $(cat err.txt)"
grep -q "^overall .* 49 " out.txt || fail "a match with a heat map printed: $(cat out.txt)"
[ "$(head -c 4 map.png 2> /dev/null | tail -c 3)" = PNG ] || fail "no heat map in map.png"
run --show-builds yes --gold 200 --a expert
[ "$status" -eq 0 ] || fail "--show-builds at 200 gold: status $status"
grep -q "^expert   class 7 gold 200" out.txt || fail "--show-builds printed: $(cat out.txt)"
# The split as trained, before the artifacts' bonuses: greedy's is the even one.
run --show-builds yes --gold 300 --a greedy --b greedy
grep -q "^greedy   class 1 gold 300: split 7/7/6, artifacts" out.txt ||
    fail "--show-builds printed greedy's split as: $(grep '^greedy   class 1' out.txt)"

exit "$failed"
