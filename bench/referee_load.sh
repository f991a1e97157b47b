#!/bin/sh
# referee_load.sh: N matches at once (10, 100 and 1,000) against a three-node NATS cluster and
# two referees on loopback, each match's acts at a player's pace; prints the figures and stops
# everything it started.
# Usage: bench/referee_load.sh [BUILD] [THINK_MS] [SECONDS] [WORKERS] [COUNTS]
#   (build-server, 500, 120, 16, "10 100 1000"); DOLMIR_PROFILE=FOLDER records `perf record -g`
#   of the first referee and the first node for 10 s of the last count into FOLDER.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-server}"
think="${2:-500}"
seconds="${3:-120}"
workers="${4:-16}"
counts="${5:-10 100 1000}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF >/dev/null
cmake --build "$build" --target dolmir-referee dolmir-referee-load -j2 >/dev/null
work="$(mktemp -d)"
pids=""
stop() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap stop EXIT INT TERM
base=$((20000 + $$ % 20000))
routes="nats-route://127.0.0.1:$((base + 10)),nats-route://127.0.0.1:$((base + 11)),nats-route://127.0.0.1:$((base + 12))"
urls=""
for i in 0 1 2; do
    # The nodes split the matches into partitions as the shipped ones do.
    nats-server -c "$root/packaging/server/partitions.conf" -n "load-$i" -a 127.0.0.1 -p $((base + i)) -js -sd "$work/node$i" \
        --cluster_name load --cluster "nats://127.0.0.1:$((base + 10 + i))" --routes "$routes" \
        > "$work/node$i.log" 2>&1 &
    pids="$pids $!"
    urls="$urls --server nats://127.0.0.1:$((base + i))"
done
referees=""
for r in 1 2; do
    # shellcheck disable=SC2086
    "$build/dolmir-referee" $urls --replicas 3 --workers "$workers" > "$work/referee$r.log" 2>&1 &
    pids="$pids $!"
    referees="$referees --referee-pid $!"
done
for r in 1 2; do
    for _ in $(seq 1 300); do grep -q ready "$work/referee$r.log" && break; sleep 0.1; done
    grep -q ready "$work/referee$r.log" || { cat "$work/referee$r.log"; exit 1; }
done
for n in $counts; do
    if [ -n "${DOLMIR_PROFILE:-}" ]; then
        mkdir -p "$DOLMIR_PROFILE"
        first_referee=$(echo $referees | cut -d' ' -f2)
        first_node=$(echo $pids | cut -d' ' -f1)
        (sleep 8; perf record -g -o "$DOLMIR_PROFILE/referee-$n.data" -p "$first_referee" -- sleep 10 \
            > /dev/null 2>&1) &
        (sleep 8; perf record -g -o "$DOLMIR_PROFILE/node-$n.data" -p "$first_node" -- sleep 10 \
            > /dev/null 2>&1) &
    fi
    # shellcheck disable=SC2086
    "$build/dolmir-referee-load" $urls --matches "$n" --think-ms "$think" --seconds "$seconds" \
        $referees || true
done
