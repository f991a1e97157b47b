#!/bin/sh
# make-users.sh: writes the users of Dolmir's NATS servers, each with its own permissions.
# Usage: make-users.sh PLAYERS > users.conf
#   PLAYERS holds one player a line: NAME PASSWORD (a name of letters, digits, - and _).
#   The referee's password comes from the environment variable DOLMIR_REFEREE_PASSWORD.
# A player may publish only its own acts (dolmir.v1.match.*.act.NAME), reads of a match's log
# (dolmir.v1.match.*.read.NAME, answered for the match's players and watchers alone) and lobby
# requests under its own name (dolmir.v1.lobby.*.NAME: the lobby takes the player from the
# subject alone); it may subscribe only to what the referees send it (dolmir.v1.to.NAME.>) and
# to its own inbox prefix (_INBOX_NAME). It has no JetStream at all: it can neither act for
# another, nor write or read a match's log but through a referee, nor see another's messages.
# The referee answers requests on the players' inboxes (allow_responses) and nothing else of
# theirs.
set -eu
players="$1"
: "${DOLMIR_REFEREE_PASSWORD:?set DOLMIR_REFEREE_PASSWORD}"
# A password is written between double quotes: it may hold neither one nor a backslash.
quote() {
    case "$1" in
        *\"*|*\\*) echo "make-users.sh: a password holds \" or \\" >&2; exit 1 ;;
    esac
    printf '"%s"' "$1"
}
echo "# users.conf: written by make-users.sh; do not edit by hand."
echo "authorization {"
echo "  users: ["
echo "    { user: referee, password: $(quote "$DOLMIR_REFEREE_PASSWORD"), permissions: {"
echo "        publish: [\"dolmir.v1.match.*.log\", \"dolmir.v1.to.>\", \"\$KV.DOLMIR_V1_LOBBY.>\","
echo "                  \"\$JS.API.>\", \"\$JS.FC.>\", \"\$JS.ACK.>\", \"_INBOX.>\"]"
echo "        subscribe: [\"dolmir.v1.lobby.*.*\", \"dolmir.v1.match.*.act.*\","
echo "                    \"dolmir.v1.match.*.read.*\", \"_INBOX.>\"]"
echo "        allow_responses: true } }"
grep -v '^[[:space:]]*\(#\|$\)' "$players" | while read -r name password; do
    case "$name" in
        *[!A-Za-z0-9_-]*|"") echo "make-users.sh: bad player name '$name'" >&2; exit 1 ;;
    esac
    [ ${#name} -le 32 ] || { echo "make-users.sh: name too long: $name" >&2; exit 1; }
    [ -n "$password" ] || { echo "make-users.sh: no password for $name" >&2; exit 1; }
    echo "    { user: $name, password: $(quote "$password"), permissions: {"
    echo "        publish: [\"dolmir.v1.lobby.*.$name\", \"dolmir.v1.match.*.act.$name\","
    echo "                  \"dolmir.v1.match.*.read.$name\"]"
    echo "        subscribe: [\"dolmir.v1.to.$name.>\", \"_INBOX_$name.>\"] } }"
done
echo "  ]"
echo "}"
