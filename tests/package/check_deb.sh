#!/bin/sh
# check_deb.sh: builds the .deb as it is shipped (a Release build with Debian's hardening flags,
# in a folder of its own under BUILD_DIR), then checks it to Debian's policy: lintian, the menu
# entry, the AppStream description, the hardening of every program, the manual pages and what
# it declares. Last it unpacks the package into a staging root and starts the unpacked replay
# driver from an unrelated folder: the main menu must come up with both pictures loaded, and the
# script and record named on its command line must be found where it was started. A build with
# the referee (REFEREE ON) makes its package as well, which check_referee_deb.sh checks.
# Usage: check_deb.sh SOURCE_DIR BUILD_DIR [REFEREE]   (REFEREE: ON or OFF, the default)
set -eu
source_dir="$1"
out="$2/package-release"
referee="${3:-OFF}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
. "$(dirname "$0")/deb_checks.sh"

rm -f "$out"/dolmir_*.deb "$out"/dolmir-referee_*.deb
nice -n 10 "$source_dir/scripts/package.sh" "$out" > "$work/package.log" 2>&1 ||
    { cat "$work/package.log"; exit 1; }
deb="$(ls "$out"/dolmir_*.deb)"
version="$(dpkg-deb -f "$deb" Version)"
dpkg-deb -x "$deb" "$work/root"
root="$work/root"

# What it declares: the run-time libraries and fonts, and nothing only the tests need.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2 fonts-dejavu-core; do
    case "$depends" in *"$needed"*) ;; *) fail "Depends lacks $needed: $depends" ;; esac
done
for unwanted in libqt6test6 libgtest libasan libubsan; do
    case "$depends" in *"$unwanted"*) fail "Depends names $unwanted: $depends" ;; esac
done

dpkg-deb -c "$deb" > "$work/contents"
for file in ./usr/games/dolmir ./usr/games/dolmir-replay \
            ./usr/libexec/dolmir/dolmir ./usr/libexec/dolmir/dolmir-replay \
            ./usr/share/games/dolmir/mag.bmp ./usr/share/games/dolmir/Var.bmp \
            ./usr/share/games/dolmir/mag@2x.bmp ./usr/share/games/dolmir/Var@2x.bmp \
            ./usr/share/applications/dolmir.desktop ./usr/share/icons/hicolor/64x64/apps/dolmir.png \
            ./usr/share/man/man6/dolmir.6.gz ./usr/share/man/man6/dolmir-replay.6.gz \
            ./usr/share/metainfo/org.example.dolmir.metainfo.xml \
            ./usr/share/doc/dolmir/copyright ./usr/share/doc/dolmir/changelog.gz; do
    grep -q " $file\$" "$work/contents" || fail "the package lacks $file"
done

# lintian, pedantic and experimental tags included: the package must raise none at all.
if ! lintian -EvIL +pedantic --fail-on error,warning,info,pedantic,experimental "$deb" \
        > "$work/lintian" 2>&1 || grep -E '^[EWIPXO]: ' "$work/lintian"; then
    cat "$work/lintian"
    fail "lintian raised tags"
fi

# The menu entry and the software centres' description, as their own validators see them.
desktop-file-validate "$root/usr/share/applications/dolmir.desktop" > "$work/desktop" 2>&1 ||
    true
if [ -s "$work/desktop" ]; then
    cat "$work/desktop"
    fail "desktop-file-validate complained"
fi
grep -q '^Keywords=' "$root/usr/share/applications/dolmir.desktop" ||
    fail "the menu entry has no Keywords"
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/usr/share/applications/dolmir.desktop")"
[ -x "$root/usr/games/$exec_name" ] || fail "the menu entry starts '$exec_name', not in /usr/games"
metainfo="$root/usr/share/metainfo/org.example.dolmir.metainfo.xml"
# The pictures and home page are on the maker's web host, which a test cannot reach.
if ! appstreamcli validate --strict --pedantic --no-net "$metainfo" > "$work/appstream" 2>&1 ||
    grep -qE '^[EWIP]: ' "$work/appstream"; then
    cat "$work/appstream"
    fail "appstreamcli validate complained"
fi
grep -q "<launchable type=\"desktop-id\">dolmir.desktop</launchable>" "$metainfo" ||
    fail "the AppStream description does not launch dolmir.desktop"
grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream description has no release $version"

# Every shipped program: position-independent, full relro with bindnow, stack protector,
# stripped, and linked against no test or sanitizer library. Fortification leaves a mark in
# the program only where a size is unknown at compile time, so every compile command must ask
# for it, with the stack protector, as Debian's flags do.
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong; do
    without="$(grep '"command"' "$out/compile_commands.json" | grep -cv -- "$flag")" || true
    [ "$without" -eq 0 ] || fail "$without compile commands were not given $flag"
done
for name in dolmir dolmir-replay; do
    check_hardened "$root/usr/libexec/dolmir/$name" "$name"
done

# The manual pages: what man shows of them, and the version they describe.
for page in dolmir dolmir-replay; do
    check_manual "$root/usr/share/man/man6/$page.6.gz" "$page(6)" "$version"
done
grep -q "^SCRIPT LANGUAGE" "$work/man" || fail "dolmir-replay(6) does not describe the scripts"

check_changelog "$root/usr/share/doc/dolmir/changelog.gz" "$version" dolmir

# The unpacked game starts from anywhere and finds its pictures, and the files named on its
# command line are found from where it was started.
mkdir "$work/elsewhere"
printf 'get Image1\nget Image2\nget Newgame\nclick Button1\n' > "$work/elsewhere/menu.txt"
cd "$work/elsewhere"
got="$("$root/usr/games/dolmir-replay" --record record.txt menu.txt)" ||
    fail "the unpacked dolmir-replay failed"
expected="$(printf 'Image1\t250x350\nImage2\t250x350\nNewgame\tНовая игра\nclosed')"
[ "$got" = "$expected" ] || fail "unexpected output of the unpacked game: $got"
grep -qx 'click Button1' record.txt 2>/dev/null ||
    fail "the record was not written beside the script"

# The referee's package comes from the same build exactly when the build has the referee.
referee_deb="$(ls "$out"/dolmir-referee_*.deb 2>/dev/null)" || true
if [ "$referee" = ON ]; then
    if [ -z "$referee_deb" ]; then
        fail "the build has the referee but made no dolmir-referee package"
    elif ! sh "$source_dir/tests/package/check_referee_deb.sh" "$referee_deb" "$deb"; then
        fail "the referee's package failed its checks"
    fi
elif [ -n "$referee_deb" ]; then
    fail "a build without the referee made $referee_deb"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package ok: $deb${referee_deb:+ and $referee_deb}"
cat "$work/lintian"
