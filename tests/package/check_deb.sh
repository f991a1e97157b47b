#!/bin/sh
# check_deb.sh: builds the .deb, checks what it declares, unpacks it into a staging root and
# starts the unpacked replay driver from an unrelated folder: the main menu must come up with
# both pictures loaded. Usage: check_deb.sh BUILD_DIR
set -eu
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$build"
cpack -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/dolmir_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6gui6 libqt6core6 fonts-liberation2; do
    case "$depends" in
        *"$needed"*) ;;
        *) echo "Depends lacks $needed: $depends"; exit 1 ;;
    esac
done
dpkg-deb -c "$deb" > "$work/contents"
for file in ./usr/games/dolmir ./usr/games/dolmir-replay ./usr/lib/games/dolmir/dolmir \
            ./usr/share/games/dolmir/mag.bmp ./usr/share/games/dolmir/Var.bmp \
            ./usr/share/applications/dolmir.desktop ./usr/share/icons/hicolor/64x64/apps/dolmir.png; do
    grep -q " $file\$" "$work/contents" || { echo "the package lacks $file"; exit 1; }
done
dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
printf 'get Image1\nget Image2\nget Newgame\nclick Button1\n' > "$work/elsewhere/menu.txt"
cd "$work/elsewhere"
out="$("$work/root/usr/games/dolmir-replay" menu.txt)"
expected="$(printf 'Image1\t250x350\nImage2\t250x350\nNewgame\tНовая игра\nclosed')"
[ "$out" = "$expected" ] || { echo "unexpected output:"; echo "$out"; exit 1; }
echo "package ok: $deb"
