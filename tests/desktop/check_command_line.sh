#!/bin/sh
# check_command_line.sh: what the programs answer on their command line, at once and without a
# display, and the one line the game prints when there is no display.
# Usage: check_command_line.sh DOLMIR DOLMIR_REPLAY ASSETS [DOLMIR_REFEREE]
set -u
dolmir="$1" replay="$2" assets="$3" referee="${4:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$assets/mag.bmp" "$assets/Var.bmp" "$work" || exit 1
cd "$work" || exit 1
printf 'get Label4\n' > ./-script.txt
no_display="dolmir: no display found; run it in a graphical session (or set QT_QPA_PLATFORM=offscreen)"
failed=0

# check NAME STATUS STDOUT STDERR ENV... -- PROGRAM ARGS...: the exact status and output; an
# expected output ending in '*' is matched as a beginning.
check() {
    name="$1" status="$2" out="$3" err="$4"
    shift 4
    set -- env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"
    timeout 20 "$@" > out.txt 2> err.txt
    got=$?
    for stream in out err; do
        eval "want=\$$stream"
        text="$(cat "$stream.txt")"
        case "$want" in
            *'*') case "$text" in "${want%\*}"*) ok=1 ;; *) ok=0 ;; esac ;;
            *) [ "$text" = "$want" ] && ok=1 || ok=0 ;;
        esac
        if [ "$ok" -eq 0 ]; then
            echo "$name: std$stream was: $text"
            failed=1
        fi
    done
    if [ "$got" -ne "$status" ]; then
        echo "$name: exit status $got, expected $status"
        failed=1
    fi
}

check version 0 "dolmir 1.02" "" "$dolmir" --version
check help 0 "usage: dolmir [--help] [--version]*" "" "$dolmir" --help
check shortHelp 0 "usage: dolmir [--help] [--version]*" "" "$dolmir" -h
check unknownOption 2 "" "dolmir: unknown option '--fullscreen'
usage: dolmir [--help] [--version]" "$dolmir" --fullscreen
check qtOption 2 "" "dolmir: unknown option '-platform'*" "$dolmir" -platform offscreen
check argument 2 "" "dolmir: unexpected argument 'game.txt'*" "$dolmir" game.txt
check noDisplay 1 "" "$no_display" "$dolmir"
check xcbWithoutDisplay 1 "" "$no_display" QT_QPA_PLATFORM=xcb "$dolmir"
check displayOutOfReach 1 "" "$no_display" DISPLAY=:987 "$dolmir"
check replayVersion 0 "dolmir-replay 1.02" "" "$replay" --version
check replayHelp 0 "usage: dolmir-replay [--help] [--version] [--record FILE] [--host PORT] [--join HOST:PORT] [SCRIPT]*" "" \
    "$replay" --help
check replayUnknownOption 2 "" "dolmir-replay: unknown option '-x'
usage: dolmir-replay [--help] [--version] [--record FILE] [--host PORT] [--join HOST:PORT] [SCRIPT]" "$replay" -x
check replayRecordWithoutFile 2 "" "dolmir-replay: option '--record' needs FILE*" "$replay" --record
check replayTwoScripts 2 "" "dolmir-replay: unexpected argument 'b.txt'*" "$replay" a.txt b.txt
# Arguments are quoted so that they cannot drive the terminal, and cut after 80 characters.
check escapedOption 2 "" "dolmir: unknown option '--x\x1b]0;pwned\x07'*" \
    "$dolmir" "$(printf -- '--x\033]0;pwned\007')"
check replayEscapedOption 2 "" "dolmir-replay: unknown option '-\u009b2J'*" \
    "$replay" "$(printf -- '-\302\2332J')"
check replayEscapedArgument 2 "" "dolmir-replay: unexpected argument 'b\x9b\x1b'*" \
    "$replay" a.txt "$(printf 'b\233\033')"
a78="$(printf '%078d' 0 | tr 0 a)"
check longOption 2 "" "dolmir: unknown option '--$a78...'*" "$dolmir" "--${a78}aa"
check replayScriptAfterDashes 0 "Label4	Версия 1.02" "" "$replay" -- -script.txt

# The referee, in a build with the NATS client: its counts are checked before it connects.
if [ -n "$referee" ]; then
    referee_usage="usage: dolmir-referee [--help] [--version] [--server URL]... [--user NAME] [--password-env VARIABLE] [--nkey-seed FILE] [--ca FILE] [--replicas N] [--workers N] [--partitions N] [--serve LIST]"
    check refereeVersion 0 "dolmir-referee 1.02" "" "$referee" --version
    check refereeHelp 0 "$referee_usage
Referees Dolmir's matches*" "" "$referee" --server nats://127.0.0.1:1 --server tls://b:4222 --help
    check refereeUnknownOption 2 "" "dolmir-referee: unknown option '--port'
$referee_usage" "$referee" --port 4222
    check refereeUserTwice 2 "" "dolmir-referee: option '--user' given twice*" \
        "$referee" --user a --user b
    check refereeServerWithoutUrl 2 "" "dolmir-referee: option '--server' needs URL*" \
        "$referee" --server
    for bad in "--workers 0" "--workers 65" "--workers 4x" "--replicas 6" "--replicas -1" \
               "--replicas 2.5" "--partitions 0" "--partitions 65"; do
        set -- $bad
        check "referee$1$2" 2 "" "dolmir-referee: $1 takes a whole number from 1 to $( \
            [ "$1" = --replicas ] && echo 5 || echo 64), not '$2'" "$referee" "$1" "$2"
    done
    # The partitions served: each one of the count's, once; the count read before the list.
    for bad in "4:4" "0,0:4" "1,:4" ",1:4" "2:2" "x:4"; do
        list="${bad%%:*}" count="${bad##*:}"
        check "refereeServe$list-$count" 2 "" "dolmir-referee: --serve takes partitions from 0 \
to $((count - 1)) apart by commas, each once, not '$list'" \
            "$referee" --serve "$list" --partitions "$count"
    done
fi
exit "$failed"
