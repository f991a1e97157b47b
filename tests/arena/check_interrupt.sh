#!/bin/sh
# check_interrupt.sh: an arena stopped by Ctrl-C, into a file and on a terminal: the figures of
# the games it finished, adding up, its progress bar wiped, and status 130; a search for a best
# response stopped with the best found so far.
# Usage: check_interrupt.sh DOLMIR_ARENA
set -u
arena="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
asked=100000000
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# A background job of a script starts with Ctrl-C ignored, as a shell leaves it; the arena is
# given it back. It plays for a while, is interrupted, and must end soon after.
cat > interrupted.sh << EOF
env --default-signal=INT "$arena" --games $asked --threads 2 &
pid=\$!
sleep 3
kill -INT \$pid
wait \$pid
echo "status \$?"
EOF

# figures FILE: the overall row adds up, and so do the rows of the pairs, to fewer games than
# asked, which the header and the last line name as well.
figures() {
    file="$1"
    overall="$(grep '^overall ' "$file")" || { fail "no overall row in: $(cat "$file")"; return; }
    # shellcheck disable=SC2086
    set -- $overall
    games="$2"
    if [ "$games" -eq 0 ] || [ "$games" -ge "$asked" ]; then
        fail "$games games of $asked were counted"
    fi
    [ "$(($3 + $4 + $5))" -eq "$games" ] || fail "wins, draws and losses do not add up: $overall"
    pairs="$(awk '/^[1-7] \/ [1-7] / { n += $4 } END { print n + 0 }' "$file")"
    [ "$pairs" -eq "$games" ] || fail "the pairs' rows add up to $pairs games, not $games"
    grep -q ", $games of $asked games" "$file" || fail "the header does not say $games of $asked"
    grep -q "^$games games of one battle each" "$file" || fail "the last line is not of $games"
}

# Into a file.
# An arena that does not stop is killed, with its whole process group.
timeout -s KILL 120 sh interrupted.sh > out 2> err
grep -qx "status 130" out || fail "the arena ended with $(grep '^status' out), expected 130"
figures out
[ -s err ] && fail "standard error: $(cat err)"

# A search for a best response, stopped likewise: the line of the seat under way, with the
# confirming games it finished (most likely none, this early), and the other seat never searched.
sed "s/--games $asked/--exploit fighter --games $asked/" interrupted.sh > exploit.sh
timeout -s KILL 120 sh exploit.sh > out 2> err
grep -qx "status 130" out || fail "the search ended with $(grep '^status' out), expected 130"
seat1="^fighter, gold 300, seat 1: .*[0-9] of $asked confirming games; [1-9][0-9]* games searched\$"
grep -q "$seat1" out || grep -q "^fighter, gold 300, seat 1: stopped before any build" out ||
    fail "the stopped search printed: $(cat out)"
[ "$(grep -c "^fighter" out)" -eq 1 ] || fail "a seat besides the first was searched: $(cat out)"
[ -s err ] && fail "standard error of the search: $(cat err)"

# On a terminal: the bar shows, and is wiped before the figures.
if ! command -v script > /dev/null; then
    echo "note: no script(1) to give the arena a terminal"
    exit "$failed"
fi
script -qec "timeout -s KILL 120 sh interrupted.sh" /dev/null > terminal < /dev/null
tr -d '\r' < terminal > out
grep -qx "status 130" out || fail "on a terminal the arena ended with $(grep '^status' out)"
figures out
grep -q '\[#* *\] [0-9]*/'"$asked" terminal || fail "no progress bar on the terminal"
# The bar's last drawing is wiped at once: a carriage return, spaces over it, and another.
cr="$(printf '\r')"
last="$(grep -aoE "/$asked($cr {70}$cr)?" terminal | tail -n 1)"
[ "$last" != "/$asked" ] || fail "the bar was left on the terminal"

exit "$failed"
