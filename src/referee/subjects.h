// subjects.h: the names of the service on NATS: its subjects, its stream and its lobby's bucket.
#pragma once

#include <optional>
#include <string>

namespace dolmir {

// The protocol's version is in every name, so that games of another version never meet.
inline constexpr const char* kSubjectPrefix = "dolmir.v1";
inline constexpr const char* kMatchStream = "DOLMIR_V1_MATCHES";
inline constexpr const char* kLobbyBucket = "DOLMIR_V1_LOBBY";
inline constexpr const char* kRefereeQueue = "dolmir-v1-referees";

// A lobby request ends with the player's name, the only place the lobby takes it from: the
// server's permissions let each player publish under its own name only.
inline std::string lobbySubject(const std::string& request, const std::string& player) {
    return std::string(kSubjectPrefix) + ".lobby." + request + "." + player;
}
inline std::string anyLobbySubject() {
    return std::string(kSubjectPrefix) + ".lobby.*.*";
}
// A match's log, one subject per match in the one stream of all matches.
inline std::string logSubject(const std::string& code) {
    return std::string(kSubjectPrefix) + ".match." + code + ".log";
}
// Where a player sends its acts in a match: the player's name is in the subject, so that the
// server's permissions let each player publish under its own name only.
inline std::string actSubject(const std::string& code, const std::string& player) {
    return std::string(kSubjectPrefix) + ".match." + code + ".act." + player;
}
inline std::string anyActSubject() {
    return std::string(kSubjectPrefix) + ".match.*.act.*";
}
// Where a player asks a referee for a match's log after a sequence: answered only for the
// match's players and those they let watch.
inline std::string readSubject(const std::string& code, const std::string& player) {
    return std::string(kSubjectPrefix) + ".match." + code + ".read." + player;
}
inline std::string anyReadSubject() {
    return std::string(kSubjectPrefix) + ".match.*.read.*";
}
// Where a player says it is still there, every few seconds of a match: every referee hears it,
// and one answers how long the other player has been silent.
inline std::string hereSubject(const std::string& code, const std::string& player) {
    return std::string(kSubjectPrefix) + ".match." + code + ".here." + player;
}
inline std::string anyHereSubject() {
    return std::string(kSubjectPrefix) + ".match.*.here.*";
}
// Where a referee sends each message of a match once it is in the log, to each seat: a player
// may subscribe under its own name alone, so none reads another's matches.
inline std::string toSubject(const std::string& player, const std::string& code) {
    return std::string(kSubjectPrefix) + ".to." + player + "." + code;
}
// The replies to a player's requests come under a prefix of its own, to which no other player
// may subscribe.
inline std::string inboxPrefix(const std::string& player) {
    return "_INBOX_" + player;
}
// Whether `reply` lies under the player's own inbox prefix: a referee answers there alone, or
// any player could have it write into another's inbox.
bool ownInbox(const char* reply, const std::string& player);
// The player who sent a request to a referee: the last token of its subject, where every
// request carries it; none when that is no player's name.
std::optional<std::string> requesterOf(const std::string& subject);

// A match's code and the player, from the subject of an act (`verb` "act"), a read ("read")
// or a player's word that it is there ("here").
struct ActAddress {
    std::string code;
    std::string player;
};
std::optional<ActAddress> matchAddress(const std::string& subject, const std::string& verb);
inline std::optional<ActAddress> actAddress(const std::string& subject) {
    return matchAddress(subject, "act");
}

// A lobby request's name and the player asking, from its subject.
struct LobbyAddress {
    std::string request;
    std::string player;
};
std::optional<LobbyAddress> lobbyAddress(const std::string& subject);

// Six capital Latin letters: easy to read out to a friend.
bool validCode(const std::string& code);
// A player's name is one subject token: letters, digits, '-' and '_', at most 32.
bool validPlayer(const std::string& player);

}  // namespace dolmir
