// subjects.h: the names of the service on NATS: its subjects, its stream and its lobby's bucket.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dolmir {

// The protocol's version is in every name, so that games of another version never meet.
inline constexpr const char* kSubjectPrefix = "dolmir.v2";
inline constexpr const char* kLobbyBucket = "DOLMIR_V2_LOBBY";
inline constexpr const char* kLobbyQueue = "dolmir-v2-lobby";

// Matches are split by their code into partitions, each a stream and a queue group of referees
// of its own, so that the streams' leaders spread over the cluster's nodes. The servers map a
// player's subject of a match to its partition's (partitions.conf); the referee computes the
// same partition, for it writes a match's log before any act of it is mapped. The count is the
// whole service's, as the servers' mapping is one: set once as a referee starts.
inline constexpr int kDefaultPartitions = 4;
inline constexpr int kMostPartitions = 64;
void setPartitionCount(int count);
int partitionCount();
// The partition of a match, as the servers' mapping puts it: FNV-1a (32 bits) of the code,
// modulo the count.
int partitionOf(const std::string& code, int count);
inline int partitionOf(const std::string& code) {
    return partitionOf(code, partitionCount());
}
// A partition's stream of its matches' logs, and its referees' queue group.
std::string matchStream(int partition);
std::string refereeQueue(int partition);
// The head of a partition's subjects: `dolmir.v2.part.P`.
std::string partitionHead(int partition);
// The subjects a player's `verb` ("act", "read", "here") of a match arrives at in a partition,
// once the servers mapped it.
inline std::string anyPartitionSubject(int partition, const std::string& verb) {
    return partitionHead(partition) + ".match.*." + verb + ".*";
}
// Where a referee asks the servers to map the codes of `probeCodes()` (`token` its own, so
// that referees starting together hear only their own probes); they come back under
// probedSubject, the partition before the code.
inline std::string probeSubject(const std::string& token, const std::string& code) {
    return std::string(kSubjectPrefix) + ".probe." + token + "." + code;
}
inline std::string probedSubjects(const std::string& token) {
    return std::string(kSubjectPrefix) + ".probed." + token + ".*.*";
}
// Codes whose partitions differ between any two counts up to kMostPartitions.
const std::vector<std::string>& probeCodes();

// A lobby request ends with the player's name, the only place the lobby takes it from: the
// server's permissions let each player publish under its own name only.
inline std::string lobbySubject(const std::string& request, const std::string& player) {
    return std::string(kSubjectPrefix) + ".lobby." + request + "." + player;
}
inline std::string anyLobbySubject() {
    return std::string(kSubjectPrefix) + ".lobby.*.*";
}
// A match's log, one subject per match in its partition's stream.
inline std::string logSubject(const std::string& code) {
    return partitionHead(partitionOf(code)) + ".match." + code + ".log";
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
// The same from a subject the servers mapped to a partition: none unless it is the code's own
// partition.
std::optional<ActAddress> partitionAddress(const std::string& subject, const std::string& verb);
inline std::optional<ActAddress> actAddress(const std::string& subject) {
    return matchAddress(subject, "act");
}

// A lobby request's name and the player asking, from its subject.
struct LobbyAddress {
    std::string request;
    std::string player;
};
std::optional<LobbyAddress> lobbyAddress(const std::string& subject);

// The partitions a list such as 0,2,3 names: each under `count` and named once; none for any
// other text.
std::optional<std::vector<int>> partitionList(const std::string& text, int count);
// Where a referee that stops names the partitions it served, for the others to take over.
inline constexpr const char* kHandoverSubject = "dolmir.v2.referees.handover";

// Six capital Latin letters: easy to read out to a friend.
bool validCode(const std::string& code);
// A new code drawn from the kernel's random numbers, each letter as likely as any other.
std::string drawCode();
// A player's name is one subject token: letters, digits, '-' and '_', at most 32.
bool validPlayer(const std::string& player);

}  // namespace dolmir
