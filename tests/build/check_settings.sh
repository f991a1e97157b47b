#!/bin/sh
# check_settings.sh: configuring with a web host that is not a host name, or an e-mail that is
# not an address, stops with a message naming the setting; good values reach the generated
# header as string literals.
# Usage: check_settings.sh CMAKE SOURCE_DIR
set -u
cmake="$1" source="$2"
build="$(mktemp -d)"
trap 'rm -rf "$build"' EXIT
good_host="dolmir-test.example.net:8080"
good_email="first.last+dolmir@mail.example.net"
failures=0

configure() {  # HOST EMAIL; the same folder throughout, so the compiler is looked up once
    "$cmake" -S "$source" -B "$build" -DDOLMIR_TESTS=OFF \
        "-DDOLMIR_WEB_HOST=$1" "-DDOLMIR_EMAIL=$2" > "$build/out" 2>&1
}

rejects() {  # SETTING VALUE WORDS: configuring must fail and say the setting is not WORDS
    if [ "$1" = DOLMIR_WEB_HOST ]; then configure "$2" "$good_email"; else configure "$good_host" "$2"; fi
    status=$?
    # CMake wraps its messages; join the lines before looking for the words.
    if [ "$status" -eq 0 ] || ! tr -s '\n ' '  ' < "$build/out" | grep -q "$1 is .*which is not $3"; then
        echo "$1='$2': configure exited $status without the message 'not $3':"
        cat "$build/out"
        failures=$((failures + 1))
    fi
}

nl='
'
long_label="a123456789b123456789c123456789d123456789e123456789f123456789g123"
for host in "example.org/evil" "a b.org" "x;y.org" "x#y.org" "x\"y.org" "x\\y.org" "a..b" \
            ".a.org" "a.org." "-a.org" "a-.org" "a.org:" "a.org:0" "a.org:65536" \
            "a.org:123456" "http://a.org" "a.org${nl}b" "$long_label.org" "" ":80"; do
    rejects DOLMIR_WEB_HOST "$host" "a host name"
done
for email in 'x" "y\101\n@z' "a;b@example.org" "a#b@example.org" "nobody" "a@b@example.org" \
             ".a@example.org" "a.@example.org" "a..b@example.org" "a@-x.org" "a@x.org:25" \
             "a@" "@example.org" "a b@example.org" "a%b@example.org" "a@example.org?cc=b" \
             "a@example.org${nl}b" ""; do
    rejects DOLMIR_EMAIL "$email" "an e-mail address"
done

if ! configure "$good_host" "$good_email"; then
    echo "good settings were refused:"
    cat "$build/out"
    failures=$((failures + 1))
else
    for literal in "kMakerWebHost[] = \"$good_host\";" "kMakerEmail[] = \"$good_email\";"; do
        if ! grep -qF "$literal" "$build/generated/maker_settings.h"; then
            echo "generated header lacks: $literal"
            cat "$build/generated/maker_settings.h"
            failures=$((failures + 1))
        fi
    done
fi
[ "$failures" -eq 0 ]
