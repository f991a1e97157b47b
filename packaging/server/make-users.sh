#!/bin/sh
# make-users.sh: writes the users of Dolmir's NATS servers, each with its own permissions.
# Usage: make-users.sh PLAYERS > users.conf
#   PLAYERS holds one player a line: NAME PASSWORD or NAME NKEY (a name of letters, digits,
#   - and _; NKEY a user's public NKey, U and 55 more letters and digits, the seed kept by the
#   player). The referee's public NKey comes from the environment variable DOLMIR_REFEREE_NKEY,
#   or else its password from DOLMIR_REFEREE_PASSWORD.
# A player may publish only its own acts (dolmir.v2.match.*.act.NAME), reads of a match's log
# (dolmir.v2.match.*.read.NAME, answered for the match's players and watchers alone), its word
# that it is still there (dolmir.v2.match.*.here.NAME, kept for a match's players alone) and lobby
# requests under its own name (dolmir.v2.lobby.*.NAME: the lobby takes the player from the
# subject alone); it may subscribe only to what the referees send it (dolmir.v2.to.NAME.>) and
# to its own inbox prefix (_INBOX_NAME). It has no JetStream at all: it can neither act for
# another, nor write or read a match's log but through a referee, nor see another's messages.
# The server checks a publish once partitions.conf has mapped it: a match's subjects are
# allowed as dolmir.v2.part.*.match...NAME, where the mapping puts them; a player's publish
# straight to a partition's subject is mapped to dolmir.v2.stray, which nobody may publish to.
# The referee answers requests on the players' inboxes (allow_responses) and nothing else of
# theirs; it writes the partitions' streams and hears its own probes of the mapping.
set -eu
players="$1"
if [ -z "${DOLMIR_REFEREE_NKEY:-}" ]; then
    : "${DOLMIR_REFEREE_PASSWORD:?set DOLMIR_REFEREE_NKEY or DOLMIR_REFEREE_PASSWORD}"
fi
# A password is written between double quotes: it may hold neither one nor a backslash.
quote() {
    case "$1" in
        *\"*|*\\*) echo "make-users.sh: a password holds \" or \\" >&2; exit 1 ;;
    esac
    printf '"%s"' "$1"
}
# The user's credentials: a public NKey as it is, or a password.
credentials() {
    if printf '%s' "$1" | grep -qx 'U[A-Z2-7]\{55\}'; then
        printf 'nkey: %s' "$1"
    else
        printf 'user: %s, password: %s' "$2" "$(quote "$1")"
    fi
}
echo "# users.conf: written by make-users.sh; do not edit by hand."
echo "authorization {"
echo "  users: ["
echo "    { $(credentials "${DOLMIR_REFEREE_NKEY:-$DOLMIR_REFEREE_PASSWORD}" referee), permissions: {"
echo "        publish: [\"dolmir.v2.part.*.match.*.log\", \"dolmir.v2.to.>\", \"\$KV.DOLMIR_V2_LOBBY.>\","
echo "                  \"dolmir.v2.probed.>\", \"dolmir.v2.referees.>\", \"\$JS.API.>\", \"\$JS.FC.>\","
echo "                  \"\$JS.ACK.>\", \"_INBOX.>\"]"
echo "        subscribe: [\"dolmir.v2.lobby.*.*\", \"dolmir.v2.part.*.match.*.act.*\","
echo "                    \"dolmir.v2.part.*.match.*.read.*\", \"dolmir.v2.part.*.match.*.here.*\","
echo "                    \"dolmir.v2.probed.>\", \"dolmir.v2.referees.>\", \"_INBOX.>\"]"
echo "        allow_responses: true } }"
grep -v '^[[:space:]]*\(#\|$\)' "$players" | while read -r name password; do
    case "$name" in
        *[!A-Za-z0-9_-]*|"") echo "make-users.sh: bad player name '$name'" >&2; exit 1 ;;
    esac
    [ ${#name} -le 32 ] || { echo "make-users.sh: name too long: $name" >&2; exit 1; }
    [ -n "$password" ] || { echo "make-users.sh: no password for $name" >&2; exit 1; }
    echo "    { $(credentials "$password" "$name"), permissions: {"
    echo "        publish: [\"dolmir.v2.lobby.*.$name\", \"dolmir.v2.part.*.match.*.act.$name\","
    echo "                  \"dolmir.v2.part.*.match.*.read.$name\", \"dolmir.v2.part.*.match.*.here.$name\"]"
    echo "        subscribe: [\"dolmir.v2.to.$name.>\", \"_INBOX_$name.>\"] } }"
done
echo "  ]"
echo "}"
