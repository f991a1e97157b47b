#!/bin/sh
# screenshots.sh: plays docs/screens.script on the real window under Xvfb and saves a PNG of
# every screen into docs/, then the network screens of two windows playing with each other.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF
cmake --build "$root/build-release" --target dolmir-screenshots dolmir-net-screenshots -j"$(nproc)"
cd "$root/assets"
xvfb-run -a -s "-screen 0 1024x768x24" \
    "$root/build-release/dolmir-screenshots" "$root/docs/screens.script" "$root/docs"
xvfb-run -a -s "-screen 0 1700x700x24" "$root/build-release/dolmir-net-screenshots" "$root/docs"
