#!/bin/sh
# run_network.sh: the network game's figures over loopback: one battle act from the click to
# the other window's paint beside the loopback's own round trip, and the peak memory of a host
# waiting for its guest with no other caller and with silent connections that never say hello.
# Usage: run_network.sh BUILD_DIR [ACTS] [SILENT]   (1,000 acts and 1,000 silent connections)
set -eu
build="$(cd "$1" && pwd)/bench"
acts="${2:-1000}"
silent="${3:-1000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work"

echo "== one battle act over loopback"
(cd "$(dirname "$0")/../assets" && "$build/dolmir-bench-net-act" "$acts")

# The kernel's count of connections its listening queues had no room for, and of the
# handshakes it answered with SYN cookies instead of keeping them.
kernel() {
    awk '/^TcpExt:/ { if (!n) { for (i = 2; i <= NF; i++) f[$i] = i; n = 1 } else
         print $f["ListenOverflows"], $f["SyncookiesSent"] }' /proc/net/netstat
}

# A host, and a guest calling it after COUNT connections that never say a word.
host_with() {
    echo "== a host waiting for its guest with $1 silent connections"
    before="$(kernel)"
    "$build/dolmir-bench-net-host" >"$work/host" &
    host=$!
    while ! grep -q '^listening' "$work/host" 2>/dev/null; do sleep 0.05; done
    port="$(head -n 1 "$work/host" | cut -f 2)"
    "$build/dolmir-bench-net-flood" "$port" "$1" || true
    wait "$host" || echo "the host did not see its guest come and go"
    tail -n +2 "$work/host"
    after="$(kernel)"
    echo "$before $after" | awk '{ printf "kernel (whole machine): %d connections found the " \
        "listening queue full, %d SYN cookies sent\n", $3 - $1, $4 - $2 }'
}
host_with 0
host_with "$silent"
