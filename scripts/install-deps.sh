#!/bin/sh
# install-deps.sh: installs what Dolmir needs on Debian 12.
# Usage: install-deps.sh [play|package|all]
#   play     building and playing the game
#   package  that, and building the .deb (scripts/package.sh) and the referee
#   all      that, and every test (a NATS server for the referee's), the benchmarks and the
#            package's checks (the default)
set -eu
play="cmake make g++ qt6-base-dev libgl-dev libxcb1-dev fonts-liberation2 fonts-dejavu-core"
package="$play dpkg-dev file libnats-dev libssl-dev"
all="$package libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth x11-utils openbox time
     lintian desktop-file-utils appstream nats-server openssl"
case "${1:-all}" in
    play) packages="$play" ;;
    package) packages="$package" ;;
    all) packages="$all" ;;
    *) echo "usage: install-deps.sh [play|package|all]" >&2; exit 2 ;;
esac
missing=""
for p in $packages; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends $missing
fi
