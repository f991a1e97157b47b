#!/bin/sh
# server.sh: a NATS server with JetStream and one referee on this machine, to try matches over
# the internet on one machine; Ctrl+C stops both.
# Usage: server.sh [PORT]   (4222 by default; the store is kept in ~/.local/share/dolmir-server)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-4222}"
build="$root/build-server"
store="${XDG_DATA_HOME:-$HOME/.local/share}/dolmir-server"
if ! command -v nats-server >/dev/null || [ ! -e /usr/include/nats/nats.h ]; then
    "$root/scripts/install-deps.sh"
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF >/dev/null
cmake --build "$build" --target dolmir-referee -j2
mkdir -p "$store"
# The matches split into partitions as the shipped servers split them.
nats-server -c "$root/packaging/server/partitions.conf" -a 127.0.0.1 -p "$port" -js -sd "$store" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT INT TERM
echo "NATS at nats://127.0.0.1:$port; the referee answers once it says ready."
"$build/dolmir-referee" --server "nats://127.0.0.1:$port"
