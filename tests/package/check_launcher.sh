#!/bin/sh
# check_launcher.sh: the installed launcher, laid out as installed around the real replay driver
# and started from another folder, finds every file named on its command line where it was
# started: scripts after "--" and records, even with names beginning with '-'.
# Usage: check_launcher.sh LAUNCHER DOLMIR_REPLAY ASSETS
set -u
launcher="$1" replay="$2" assets="$3"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/games" "$work/libexec/dolmir" "$work/share/games/dolmir" "$work/here" || exit 1
# Installed as a program, whatever the mode of the configured file.
cp "$launcher" "$work/games/dolmir-replay" && chmod 755 "$work/games/dolmir-replay" || exit 1
ln -s "$(readlink -f "$replay")" "$work/libexec/dolmir/dolmir-replay" || exit 1
cp "$assets/mag.bmp" "$assets/Var.bmp" "$work/share/games/dolmir" || exit 1
cd "$work/here" || exit 1
printf 'get Newgame\nclick Newgame\n' > ./-odd.txt
printf 'get Newgame\nclick Newgame\n' > script.txt
printf 'get Newgame\nclick Newgame\n' > "$work/absolute.txt"
newgame="$(printf 'Newgame\tНовая игра')"
failed=0

# check PATTERN ARGS...: what the launcher prints when given ARGS, matched as a shell pattern.
check() {
    expected="$1"
    shift
    got="$(timeout 60 "$work/games/dolmir-replay" "$@" 2> err.txt)"
    # shellcheck disable=SC2254
    case "$got" in
        $expected) ;;
        *)
            echo "FAIL: $*: printed '$got', expected '$expected'; $(cat err.txt)"
            failed=1
            ;;
    esac
}
recorded() {
    if ! grep -qx 'click Newgame' "$1" 2> /dev/null; then
        echo "FAIL: no record in $1"
        failed=1
    fi
    rm -f "$1"
}

check "$newgame" script.txt
check "$newgame" -- -odd.txt
check "$newgame" -- "$work/absolute.txt"
check "$newgame" --record -rec.txt script.txt
recorded ./-rec.txt
check "$newgame" --record rec.txt -- -odd.txt
recorded rec.txt
check "$newgame" --record "$work/abs-rec.txt" "$work/absolute.txt"
recorded "$work/abs-rec.txt"
check "$newgame" --record -- script.txt
recorded ./--
check "$newgame" < script.txt
check "dolmir-replay [0-9]*" --version
check "usage: dolmir-replay *" --help
check "" -x
grep -q "unknown option '-x'" err.txt || { echo "FAIL: -x said: $(cat err.txt)"; failed=1; }
exit "$failed"
