# deb_checks.sh: the checks every package of the game passes, sourced by the packages' checks,
# which define fail() and $work: its shipped programs hardened, its manual pages whole and of
# its version, and its changelog's last entry its version.

# check_hardened PROGRAM NAME: position-independent, full relro with bindnow, stack protector,
# stripped, and linked against no test or sanitizer library.
check_hardened() {
    readelf -hldW --dyn-syms "$1" > "$work/elf" 2>&1 || { fail "no program $2"; return; }
    grep -qE 'Type: +DYN' "$work/elf" || fail "$2 is not position-independent"
    grep -q 'GNU_RELRO' "$work/elf" || fail "$2 has no relro segment"
    grep -qE 'BIND_NOW|FLAGS_1.*NOW' "$work/elf" || fail "$2 is not linked with bindnow"
    grep -q '__stack_chk_fail' "$work/elf" || fail "$2 has no stack protector"
    if readelf -SW "$1" | grep -qE ' \.(symtab|debug_info|comment) '; then
        fail "$2 is not stripped"
    fi
    if grep -E 'NEEDED.*(Qt6Test|libasan|libubsan|gtest)' "$work/elf"; then
        fail "$2 links a library meant for tests"
    fi
}

# check_manual PAGE.gz NAME(SECTION) VERSION: what man shows of it, with no warning, has the
# sections a reader looks for, and it describes VERSION. What man showed stays in $work/man.
check_manual() {
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$1" > "$work/man" 2> "$work/man.err" ||
        { fail "man could not show $2"; return; }
    if [ -s "$work/man.err" ]; then
        cat "$work/man.err"
        fail "man warned about $2"
    fi
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS FILES "EXIT STATUS" "SEE ALSO"; do
        grep -q "^$section" "$work/man" || fail "$2 has no $section section"
    done
    tail -n 1 "$work/man" | grep -q "^dolmir $3 " ||
        fail "$2 describes another version: $(tail -n 1 "$work/man")"
}

# check_changelog CHANGELOG.gz VERSION PACKAGE: its last entry is VERSION of PACKAGE.
check_changelog() {
    gunzip -c "$1" > "$work/changelog" || true
    logged="$(dpkg-parsechangelog -l "$work/changelog" -S Version)" || true
    [ "$logged" = "$2" ] || fail "the changelog's last entry is $logged, the package $2"
    source="$(dpkg-parsechangelog -l "$work/changelog" -S Source)" || true
    [ "$source" = "$3" ] || fail "the changelog is of $source, not of $3"
}
