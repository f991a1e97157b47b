#!/bin/sh
# referee_load.sh: a three-node NATS cluster on loopback (the shipped partitions.conf), referees
# and dolmir-referee-load, in one of the runs below; prints the figures and stops everything it
# started.
# Usage: bench/referee_load.sh RUN [BUILD]   (BUILD: build-server)
#   counts    10, 100 and 1,000 matches at the machine's pace (0.25-0.75 s between a match's
#             acts) and 1,000 at a person's (1.5-4.5 s), two referees, 20 s each
#   ceiling   the referees' acts a second as a share of the ceiling: 1,000 matches acting as
#             fast as they are answered, against two referees, then the same matches with no
#             referee, the load doing the engine's work of each act itself, as many at once
#   referees  one referee against two, each on a core of its own (taskset), 4 partitions
#   partitions 1 partition against 4, two referees
#   long      10 minutes at the machine's pace, 1,000 matches: acts a second minute by minute
#   pinned    1,000 matches at a person's pace for 10 minutes, the nodes, two referees and the
#             load all on two cores (taskset -c 0,1): the act latency
# Environment: SECONDS_EACH (20) for the runs of the first four; DOLMIR_PROFILE=FOLDER records
# `perf record -g` of the first referee and the first node for 10 s of each load into FOLDER.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
what="${1:?usage: bench/referee_load.sh counts|ceiling|referees|partitions|long|pinned [BUILD]}"
build="${2:-$root/build-server}"
each="${SECONDS_EACH:-20}"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF >/dev/null
cmake --build "$build" --target dolmir-referee dolmir-referee-load -j4 >/dev/null
work="$(mktemp -d)"
pids=""
stop_all() {
    for p in $pids; do kill "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
    for p in $pids; do wait "$p" 2>/dev/null || true; done
    pids=""
}
trap 'stop_all; rm -rf "$work"' EXIT INT TERM
base=$((20000 + $$ % 20000))
urls=""
referee_pids=""
pin=""  # a taskset prefix for every process of the run

# nodes PARTITIONS: the three nodes, splitting matches as the shipped file does, into PARTITIONS.
nodes() {
    stop_all
    rm -rf "$work/node"*
    sed "s/partition([0-9]*,/partition($1,/" "$root/packaging/server/partitions.conf" \
        > "$work/partitions.conf"
    routes="nats-route://127.0.0.1:$((base + 10)),nats-route://127.0.0.1:$((base + 11)),nats-route://127.0.0.1:$((base + 12))"
    urls=""
    referee_pids=""
    for i in 0 1 2; do
        $pin nats-server -c "$work/partitions.conf" -n "load-$i" -a 127.0.0.1 -p $((base + i)) \
            -js -sd "$work/node$i" --cluster_name load \
            --cluster "nats://127.0.0.1:$((base + 10 + i))" --routes "$routes" \
            > "$work/node$i.log" 2>&1 &
        pids="$pids $!"
        urls="$urls --server nats://127.0.0.1:$((base + i))"
    done
    for i in 0 1 2; do
        for _ in $(seq 1 100); do grep -q "Server is ready" "$work/node$i.log" && break; sleep 0.1; done
    done
    partitions="$1"
}

# referee N WORKERS [CORE [PARTITIONS]]: the Nth referee, WORKERS acts at once of each
# partition, on CORE alone when given (- for none), serving PARTITIONS alone when given.
referee() {
    core_pin="$pin"
    [ -n "${3:-}" ] && [ "$3" != - ] && core_pin="taskset -c $3"
    serve=""
    [ -n "${4:-}" ] && serve="--serve $4"
    # shellcheck disable=SC2086
    $core_pin "$build/dolmir-referee" $urls --replicas 3 --partitions "$partitions" \
        --workers "$2" $serve > "$work/referee$1.log" 2>&1 &
    pids="$pids $!"
    referee_pids="$referee_pids --referee-pid $!"
    for _ in $(seq 1 300); do grep -q ready "$work/referee$1.log" && break; sleep 0.1; done
    grep -q ready "$work/referee$1.log" || { cat "$work/referee$1.log"; exit 1; }
}

# load ARGS...: dolmir-referee-load against the nodes, with the referees' memory at its end.
load() {
    if [ -n "${DOLMIR_PROFILE:-}" ]; then
        mkdir -p "$DOLMIR_PROFILE"
        first_referee=$(echo $referee_pids | cut -d' ' -f2)
        first_node=$(echo $pids | cut -d' ' -f1)
        stamp=$(date +%s)
        [ -n "$first_referee" ] && (sleep 5; perf record -g -o "$DOLMIR_PROFILE/referee-$stamp.data" \
            -p "$first_referee" -- sleep 10 > /dev/null 2>&1) &
        (sleep 5; perf record -g -o "$DOLMIR_PROFILE/node-$stamp.data" -p "$first_node" -- sleep 10 \
            > /dev/null 2>&1) &
    fi
    # shellcheck disable=SC2086
    $pin "$build/dolmir-referee-load" $urls --partitions "$partitions" "$@" $referee_pids
}

case "$what" in
counts)
    nodes 4
    referee 1 4
    referee 2 4
    for n in 10 100 1000; do
        echo "== $n matches, 0.25-0.75 s between acts"
        load --matches "$n" --think-ms 500 --seconds "$each"
    done
    echo "== 1000 matches, 1.5-4.5 s between acts"
    load --matches 1000 --think-ms 3000 --seconds "$each"
    ;;
ceiling)
    nodes 4
    referee 1 4
    referee 2 4
    echo "== two referees, 16 acts at once each"
    load --matches 1000 --think-ms 2 --seconds "$each"
    nodes 4
    echo "== no referee: the same engine work, 32 acts at once"
    load --matches 1000 --think-ms 2 --seconds "$each" --ceiling 32
    ;;
referees)
    nodes 4
    referee 1 4 0
    echo "== one referee on one core, serving the 4 partitions"
    load --matches 1000 --think-ms 2 --seconds "$each"
    nodes 4
    referee 1 8 0 0,1
    referee 2 8 1 2,3
    echo "== two referees on a core each, serving 2 partitions each"
    load --matches 1000 --think-ms 2 --seconds "$each"
    nodes 4
    referee 1 4 0
    referee 2 4 1
    echo "== two referees on a core each, both serving the 4 partitions"
    load --matches 1000 --think-ms 2 --seconds "$each"
    ;;
partitions)
    for count in 1 4; do
        nodes "$count"
        referee 1 $((16 / count))
        referee 2 $((16 / count))
        echo "== $count partition(s), two referees of 16 acts at once each"
        load --matches 1000 --think-ms 2 --seconds "$each"
    done
    ;;
long)
    nodes 4
    referee 1 4
    referee 2 4
    echo "== 1000 matches, 0.25-0.75 s between acts, 10 minutes"
    load --matches 1000 --think-ms 500 --seconds 600 --window 60
    ;;
pinned)
    pin="taskset -c 0,1"
    nodes 4
    referee 1 4
    referee 2 4
    echo "== 1000 matches, 1.5-4.5 s between acts, 10 minutes, everything on cores 0 and 1"
    load --matches 1000 --think-ms 3000 --seconds 600 --window 60
    ;;
*)
    echo "bench/referee_load.sh: no run $what" >&2
    exit 2
    ;;
esac
