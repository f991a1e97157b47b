#!/bin/sh
# package.sh: builds the .deb from a Release build with Debian's build flags, hardening
# included, and leaves it in the build folder. Usage: package.sh [BUILD_DIR]  (build-deb)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-deb}"
"$root/scripts/install-deps.sh" package
# The flags a Debian package is built with: PIE, full relro with bindnow, fortified functions,
# the stack protector. The package ships no debugging symbols, so there is no -g to build.
# dpkg-buildflags maps the folder it is asked from to "."; asking from the sources' folder keeps
# the flags, and so the build, the same from wherever this runs.
cd "$root"
export DEB_BUILD_MAINT_OPTIONS="hardening=+all"
export DEB_CXXFLAGS_MAINT_STRIP="-g"
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDOLMIR_TESTS=OFF \
      -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" > /dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
cpack -G DEB
