#!/bin/sh
# check_deb.sh: builds the .deb as it is shipped (a Release build with Debian's hardening flags,
# in a folder of its own under BUILD_DIR), then checks it to Debian's policy: lintian, the menu
# entry, the AppStream description, the hardening of every program, the manual pages and what
# it declares. Last it unpacks the package into a staging root and starts the unpacked replay
# driver from an unrelated folder: the main menu must come up with both pictures loaded, and the
# script and record named on its command line must be found where it was started.
# Usage: check_deb.sh SOURCE_DIR BUILD_DIR
set -eu
source_dir="$1"
out="$2/package-release"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -f "$out"/dolmir_*.deb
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
    program="$root/usr/libexec/dolmir/$name"
    readelf -hldW --dyn-syms "$program" > "$work/elf" 2>&1 || { fail "no program $name"; continue; }
    grep -qE 'Type: +DYN' "$work/elf" || fail "$name is not position-independent"
    grep -q 'GNU_RELRO' "$work/elf" || fail "$name has no relro segment"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' "$work/elf" || fail "$name is not linked with bindnow"
    grep -q '__stack_chk_fail' "$work/elf" || fail "$name has no stack protector"
    if readelf -SW "$program" | grep -qE ' \.(symtab|debug_info|comment) '; then
        fail "$name is not stripped"
    fi
    if grep -E 'NEEDED.*(Qt6Test|libasan|libubsan|gtest)' "$work/elf"; then
        fail "$name links a library meant for tests"
    fi
done

# The manual pages: what man shows of them, and the version they describe.
for page in dolmir dolmir-replay; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man6/$page.6.gz" \
        > "$work/man" 2> "$work/man.err" || { fail "man could not show $page(6)"; continue; }
    if [ -s "$work/man.err" ]; then
        cat "$work/man.err"
        fail "man warned about $page(6)"
    fi
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section" "$work/man" || fail "$page(6) has no $section section"
    done
    tail -n 1 "$work/man" | grep -q "^dolmir $version " ||
        fail "$page(6) describes another version: $(tail -n 1 "$work/man")"
done
grep -q "^SCRIPT LANGUAGE" "$work/man" || fail "dolmir-replay(6) does not describe the scripts"

gunzip -c "$root/usr/share/doc/dolmir/changelog.gz" > "$work/changelog" || true
logged="$(dpkg-parsechangelog -l "$work/changelog" -S Version)" || true
[ "$logged" = "$version" ] || fail "the changelog's last entry is $logged, the package $version"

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

[ "$failures" -eq 0 ] || exit 1
echo "package ok: $deb"
cat "$work/lintian"
