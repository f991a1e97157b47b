#!/bin/sh
# check_referee_deb.sh: checks the referee's .deb to Debian's policy: lintian, what it declares
# beside the game's package, its files, the hardening of its program, its manual page against
# the program's own usage line, and its systemd unit against the files it names. Last the
# unpacked referee serves a NATS server started on a free port, and stops when told to.
# Usage: check_referee_deb.sh REFEREE_DEB GAME_DEB   (both made by the same build)
set -eu
deb="$1"
game_deb="$2"
work="$(mktemp -d)"
server=""
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
. "$(dirname "$0")/deb_checks.sh"

version="$(dpkg-deb -f "$game_deb" Version)"
[ "$(dpkg-deb -f "$deb" Package)" = dolmir-referee ] || fail "the package is not dolmir-referee"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
    fail "the referee is version $(dpkg-deb -f "$deb" Version), the game $version"
# A daemon: section games holds only what installs into /usr/games.
[ "$(dpkg-deb -f "$deb" Section)" = net ] || fail "the section is $(dpkg-deb -f "$deb" Section)"

# The rules and the NATS client, without Qt, its fonts or anything only the tests need.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libnats3.4 libstdc++6 libc6; do
    case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
for unwanted in libqt6 fonts- libgtest libasan libubsan; do
    case "$depends" in *"$unwanted"*) fail "Depends names $unwanted: $depends" ;; esac
done

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
dpkg-deb -c "$deb" > "$work/contents"
examples=./usr/share/doc/dolmir-referee/examples
for file in ./usr/sbin/dolmir-referee ./lib/systemd/system/dolmir-referee.service \
            ./usr/share/man/man8/dolmir-referee.8.gz \
            ./usr/share/doc/dolmir-referee/copyright ./usr/share/doc/dolmir-referee/changelog.gz \
            $examples/node.conf $examples/dolmir-nats.conf $examples/make-users.sh \
            $examples/players.example $examples/referee.env.example \
            $examples/node.env.example $examples/partitions.conf; do
    grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done
if grep -E ' \./usr/(local|games|share/games)/' "$work/contents"; then
    fail "the referee installs where the game's or the administrator's files go"
fi
# Both packages install side by side: dpkg refuses a file that two packages hold.
files_of() { dpkg-deb -c "$1" | grep -v '^d' | sed 's/.* \.\//\//' | sort; }
files_of "$deb" > "$work/referee.files"
files_of "$game_deb" > "$work/game.files"
if comm -12 "$work/referee.files" "$work/game.files" | grep .; then
    fail "both packages hold the files above"
fi

# Maintainer scripts take care of a running referee, the rest is as clean as the game's: the one
# tag overridden is the init.d script that a referee run by systemd alone does without.
for script in postinst prerm postrm; do
    dpkg-deb --ctrl-tarfile "$deb" | tar -tvf - "./$script" 2>/dev/null | grep -q '^-rwxr-xr-x' ||
        fail "the package has no executable $script"
done
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$deb" \
        > "$work/lintian" 2>&1 || lintian_failed=yes
if [ "${lintian_failed:-no}" = yes ] || grep -E '^[EWIPXO]: ' "$work/lintian"; then
    cat "$work/lintian"
    fail "lintian raised tags"
fi
allowed='dolmir-referee: package-supports-alternative-init-but-no-init.d-script [lib/systemd/system/dolmir-referee.service]'
overridden="$(grep -v '^#' "$root/usr/share/lintian/overrides/dolmir-referee")" || true
[ "$overridden" = "$allowed" ] || fail "lintian is told to pass over: $overridden"

program="$root/usr/sbin/dolmir-referee"
check_hardened "$program" dolmir-referee
grep -E 'NEEDED.*(Qt6|libX|libGL)' "$work/elf" && fail "dolmir-referee links a toolkit library"

# The manual page: whole, of this version, and every option of the program's usage line in it.
check_manual "$root/usr/share/man/man8/dolmir-referee.8.gz" "dolmir-referee(8)" "$version"
status=0
"$program" --no-such-option 2> "$work/usage" > /dev/null || status=$?
[ "$status" -eq 2 ] || fail "an unknown option ended the referee with $status, not 2"
options="$(grep '^usage:' "$work/usage" | grep -oE -- '--[a-z-]+' | sort -u)"
[ -n "$options" ] || fail "the referee printed no usage line: $(cat "$work/usage")"
for option in $options; do
    sed -n '/^OPTIONS/,/^[A-Z]/p' "$work/man" | grep -qE -- "^ +$option( |\$)" ||
        fail "dolmir-referee(8) does not describe $option"
done
check_changelog "$root/usr/share/doc/dolmir-referee/changelog.gz" "$version" dolmir-referee

# The unit starts the packaged program, documents itself by the packaged page, and every
# variable its command line uses is set in the example of its settings file.
unit="$root/lib/systemd/system/dolmir-referee.service"
exec_start="$(sed -n 's/^ExecStart=//p' "$unit")"
started="${exec_start%% *}"
[ -x "$root$started" ] || fail "the unit starts $started, which the package does not hold"
grep -qx 'Documentation=man:dolmir-referee(8)' "$unit" || fail "the unit names no manual page"
grep -qx 'EnvironmentFile=/etc/dolmir/referee.env' "$unit" ||
    fail "the unit reads no /etc/dolmir/referee.env"
for variable in $(printf '%s\n' "$exec_start" | grep -oE '\$\{?[A-Z_]+' | tr -d '${'); do
    grep -q "^$variable=" "$root/$examples/referee.env.example" ||
        fail "the unit uses \$$variable, which referee.env.example does not set"
done
# Every variable of the nodes' configuration is set in the example of their settings file.
for variable in $(grep -v '^[[:space:]]*#' "$root/$examples/node.conf" | grep -oE '\$[A-Z_]+' |
                  tr -d '$' | sort -u); do
    grep -q "^$variable=" "$root/$examples/node.env.example" ||
        fail "node.conf uses \$$variable, which node.env.example does not set"
done

# The unpacked referee serves a NATS server with JetStream on a port of the server's choosing,
# its matches split as the shipped partitions.conf splits them, and ends with status 0 when
# told to stop.
command -v nats-server > /dev/null || { fail "no nats-server to serve (install-deps.sh)"; exit 1; }
nats-server -c "$root/$examples/partitions.conf" -a 127.0.0.1 -p -1 -js -sd "$work/store" > "$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 50); do
    port="$(sed -n 's/.*Listening for client connections on 127\.0\.0\.1:\([0-9]*\).*/\1/p' \
        "$work/server.log")"
    [ -z "$port" ] || break
    sleep 0.1
done
if [ -z "$port" ]; then
    cat "$work/server.log"
    fail "nats-server did not start"
else
    "$program" --server "nats://127.0.0.1:$port" > "$work/referee.out" 2> "$work/referee.err" &
    referee=$!
    for _ in $(seq 100); do
        grep -qx ready "$work/referee.out" && break
        sleep 0.1
    done
    grep -qx ready "$work/referee.out" || fail "the unpacked referee did not serve: $(cat "$work/referee.err")"
    kill -TERM "$referee"
    status=0
    wait "$referee" || status=$?
    [ "$status" -eq 0 ] || fail "the referee ended with $status when stopped"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package ok: $deb"
cat "$work/lintian"
