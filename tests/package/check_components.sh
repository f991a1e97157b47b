#!/bin/sh
# check_components.sh: the packages a build makes, as configured: the game's alone without
# libnats, the game's and the referee's with it. Every installed file belongs to one of them,
# and CPack is told of each, or it would make one package of a single component without the
# game's name, description and dependencies.
# Usage: check_components.sh CMAKE SOURCE_DIR REFEREE   (REFEREE: ON where libnats is found)
set -u
cmake="$1" source="$2" referee="$3"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
failures=0

packages() {  # EXPECTED [OPTIONS]: a build configured with OPTIONS installs and packages EXPECTED
    expected="$1"
    shift
    rm -f "$build/CMakeCache.txt"
    "$cmake" -S "$source" -B "$build" -DDOLMIR_TESTS=OFF "$@" > "$build/out" 2>&1 ||
        { cat "$build/out"; failures=$((failures + 1)); return; }
    installed="$(grep -o 'CMAKE_INSTALL_COMPONENT STREQUAL "[^"]*"' "$build/cmake_install.cmake" |
                 cut -d'"' -f2 | sort -u | tr '\n' ' ')"
    packaged="$(sed -n 's/^set(CPACK_COMPONENTS_ALL "\(.*\)")$/\1/p' "$build/CPackConfig.cmake" |
                tr ';' ' ')"
    for got in "installs:$installed" "packages:$packaged "; do
        if [ "${got#*:}" != "$expected " ]; then
            echo "configured with '$*', it ${got%%:*} '${got#*:}', not '$expected'"
            failures=$((failures + 1))
        fi
    done
}

# An empty path makes the library not found, as on a machine without libnats-dev.
packages game -DNATS_LIBRARY=
[ "$referee" = ON ] && packages "game referee"
[ "$failures" -eq 0 ]
