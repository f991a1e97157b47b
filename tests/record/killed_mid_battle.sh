#!/bin/sh
# killed_mid_battle.sh: a replay driver killed in the middle of a battle leaves a record that
# plays back to the game as it stood after its last finished move.
# Usage: killed_mid_battle.sh REPLAY ASSETS SCRIPT
set -eu
replay="$1" assets="$2" script="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cd "$assets"

# Everything up to the twelfth melee click of the script's battle, without its printing commands.
cut_at="$(grep -n '^click \(Golova\|Grud\|Zivot\|Ruki\|Nogi\)$' "$script" | sed -n 12p | cut -d: -f1)"
head -n "$((cut_at - 1))" "$script" | grep -v '^\(dump\|state\|get \|hint \)' > "$tmp/played"
clicks="$(grep -c '^click ' "$tmp/played")"

recorded() {
    if [ -f "$tmp/record" ]; then grep -c '^click ' "$tmp/record" || true; else echo 0; fi
}

mkfifo "$tmp/in"
"$replay" --record "$tmp/record" < "$tmp/in" > /dev/null &
pid=$!
exec 3> "$tmp/in"
cat "$tmp/played" >&3
# The driver keeps waiting for more of the script; kill it once the record holds every click.
tries=0
until [ "$(recorded)" -ge "$clicks" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 600 ]; then
        echo "the record never caught up: $(recorded) of $clicks clicks"
        kill -9 "$pid"
        exit 1
    fi
    sleep 0.1
done
kill -9 "$pid"
exec 3>&-
wait "$pid" 2> /dev/null || true

{ cat "$tmp/record"; echo state; } | "$replay" > "$tmp/from-record"
{ cat "$tmp/played"; echo state; } | "$replay" > "$tmp/from-script"
grep -q '^hod=' "$tmp/from-script"
diff -u "$tmp/from-script" "$tmp/from-record"
