#!/bin/sh
# play.sh: installs what is missing, builds the game (and dolmir-replay, which plays its
# records) and starts it beside its pictures.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" play
cmake -S "$root" -B "$root/build-release" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF
cmake --build "$root/build-release" --target dolmir dolmir-replay -j"$(nproc)"
cd "$root/assets"
exec "$root/build-release/dolmir"
