#!/bin/sh
# screenshots.sh: plays docs/screens.script on the real window under Xvfb and saves a PNG of
# every screen into docs/, then the network screens of two windows playing with each other, and
# the server screen against a NATS server and a referee started here on port 14222.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF
cmake --build "$root/build-release" --target dolmir-screenshots dolmir-net-screenshots \
    dolmir-referee -j"$(nproc)"
cd "$root/assets"
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build-release/dolmir-screenshots" "$root/docs/screens.script" "$root/docs"
port=14222
store="$(mktemp -d)"
nats-server -c "$root/packaging/server/partitions.conf" -a 127.0.0.1 -p "$port" -js -sd "$store" >/dev/null 2>&1 &
server=$!
"$root/build-release/dolmir-referee" --server "nats://127.0.0.1:$port" >"$store/referee.out" &
referee=$!
trap 'kill "$referee" "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$store"' EXIT
until grep -q ready "$store/referee.out"; do sleep 0.2; done
xvfb-run -a -s "-screen 0 1700x700x24" "$root/build-release/dolmir-net-screenshots" "$root/docs" \
    "127.0.0.1:$port"
