// subjects.cpp: reading a request's subject back, the inbox a reply may go to, and the shapes
// of codes and names, and the partitions of matches.
#include "referee/subjects.h"

#include <sys/random.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace dolmir {

namespace {

// Every partitionOf() without a count depends on this value: changing it once codes are in use
// would send the same code to another partition.
std::atomic<int> partitions{kDefaultPartitions};

}  // namespace

void setPartitionCount(int count) {
    // 0 becomes 1 and 100 becomes 64, so the stored count can always serve as a divisor in
    // partitionOf().
    partitions = std::clamp(count, 1, kMostPartitions);
}

int partitionCount() {
    return partitions;
}

// `count` must be above zero, as it is not checked here and the hash is divided by it.
int partitionOf(const std::string& code, int count) {
    // nats-server's partition(): FNV-1a of the mapped tokens, joined with nothing between.
    std::uint32_t h = 2166136261u;
    for (const char c : code) {
        // Without the cast, a byte over 127 could be sign-extended where char is signed, and would
        // change the hash's upper bits too.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    // The remainder is taken unsigned: a hash with its top bit set would otherwise turn negative
    // and give a partition below 0.
    return static_cast<int>(h % static_cast<std::uint32_t>(count));
}

std::string matchStream(int partition) {
    return "DOLMIR_V2_MATCHES_" + std::to_string(partition);
}

std::string refereeQueue(int partition) {
    return "dolmir-v2-referees-" + std::to_string(partition);
}

std::string partitionHead(int partition) {
    return std::string(kSubjectPrefix) + ".part." + std::to_string(partition);
}

// The list is built on the first call and shared by all later ones, so the reference stays good
// until the program ends.
const std::vector<std::string>& probeCodes() {
    // For each count a, a code in partition a - 1: under any smaller count b its partition is
    // less than b, so no two counts put every code alike.
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> found;
        for (int count = 2; count <= kMostPartitions; ++count) {
            std::string code = "PRBAAA";
            // `n` is written as three base-26 digits after "PRB": 27 gives "PRBABB". Only a code
            // that falls in the last partition of `count` ends the search.
            for (int n = 0; partitionOf(code, count) != count - 1; ++n) {
                code[3] = static_cast<char>('A' + n / 676 % 26);
                code[4] = static_cast<char>('A' + n / 26 % 26);
                code[5] = static_cast<char>('A' + n % 26);
            }
            // One code may serve several counts, so the list can be shorter than the number of
            // counts tried.
            if (std::find(found.begin(), found.end(), code) == found.end())
                found.push_back(code);
        }
        return found;
    }();
    return codes;
}

std::optional<ActAddress> partitionAddress(const std::string& subject, const std::string& verb) {
    const std::string head = std::string(kSubjectPrefix) + ".part.";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test of the prefix.
    if (subject.rfind(head, 0) != 0)
        return std::nullopt;
    const size_t dot = subject.find('.', head.size());
    if (dot == std::string::npos)
        return std::nullopt;
    // Two digits at most, and nothing but digits, keep std::stoi below from throwing.
    const std::string number = subject.substr(head.size(), dot - head.size());
    if (number.empty() || number.size() > 2 ||
        number.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // The rest is kept from its dot on, so "dolmir.v2.part.3.match.ABCDEF.act.ann" is read as
    // "dolmir.v2.match.ABCDEF.act.ann" and matchAddress() does all the other checks.
    auto a = matchAddress(std::string(kSubjectPrefix) + subject.substr(dot), verb);
    if (!a || partitionOf(a->code) != std::stoi(number))
        return std::nullopt;
    return a;
}

std::optional<ActAddress> matchAddress(const std::string& subject, const std::string& verb) {
    const std::string head = std::string(kSubjectPrefix) + ".match.";
    if (subject.rfind(head, 0) != 0)
        return std::nullopt;
    const std::string rest = subject.substr(head.size());
    const size_t dot = rest.find('.');
    const std::string middle = "." + verb + ".";
    // For "ABCDEF.act.ann" the dot is at 6 and ".act." takes five characters, so the player starts
    // at 11. A rest too short to hold the verb compares unequal.
    if (dot == std::string::npos || rest.compare(dot, middle.size(), middle) != 0)
        return std::nullopt;
    ActAddress a{rest.substr(0, dot), rest.substr(dot + middle.size())};
    // validPlayer() allows no dot, so a subject with further tokens after the player is refused
    // here.
    if (!validCode(a.code) || !validPlayer(a.player))
        return std::nullopt;
    return a;
}

std::optional<LobbyAddress> lobbyAddress(const std::string& subject) {
    const std::string head = std::string(kSubjectPrefix) + ".lobby.";
    if (subject.rfind(head, 0) != 0)
        return std::nullopt;
    const std::string rest = subject.substr(head.size());
    const size_t dot = rest.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    // The request's name is passed on as it stands, even when empty; only the player's is checked,
    // and a further dot would end up there and be refused.
    LobbyAddress a{rest.substr(0, dot), rest.substr(dot + 1)};
    if (!validPlayer(a.player))
        return std::nullopt;
    return a;
}

bool ownInbox(const char* reply, const std::string& player) {
    if (!reply || !validPlayer(player))
        return false;
    // The closing dot keeps the player "ann" from matching the inbox of "anna"; the size test
    // below also wants at least one character after it.
    const std::string head = inboxPrefix(player) + ".";
    const std::string to = reply;
    return to.size() > head.size() && to.compare(0, head.size(), head) == 0;
}

std::optional<std::string> requesterOf(const std::string& subject) {
    const size_t dot = subject.rfind('.');
    // A subject without a dot is taken whole as the name.
    std::string player = dot == std::string::npos ? subject : subject.substr(dot + 1);
    if (!validPlayer(player))
        return std::nullopt;
    return player;
}

std::optional<std::vector<int>> partitionList(const std::string& text, int count) {
    std::vector<int> list;
    size_t at = 0;
    // Running on at `at == text.size()` lets an empty last item be seen, so "" and "0," are
    // refused. For "0,2" the items start at 0 and 2, then `at` is 4 and the loop ends.
    while (at <= text.size()) {
        const size_t comma = std::min(text.find(',', at), text.size());
        const std::string item = text.substr(at, comma - at);
        if (item.empty() || item.size() > 2 ||
            item.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const int p = std::stoi(item);
        if (p >= count || std::find(list.begin(), list.end(), p) != list.end())
            return std::nullopt;
        list.push_back(p);
        at = comma + 1;
    }
    return list;
}

std::string drawCode() {
    std::string code(6, 'A');
    for (char& c : code) {
        unsigned char byte = 0;
        // A byte past the last whole run of 26 is drawn again, or the first letters would come
        // more often.
        while (getrandom(&byte, 1, 0) != 1 || byte >= 26 * 9) {
        }
        // Of the 234 byte values kept, nine fall on each letter: 0, 26, 52 and so on up to 208 all
        // give 'A'.
        c = static_cast<char>('A' + byte % 26);
    }
    return code;
}

bool validCode(const std::string& code) {
    return code.size() == 6 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Leaving out the dot, '*' and '>' matters to every subject built from a name: a dot would add a
// token, and the other two are NATS wildcards.
bool validPlayer(const std::string& player) {
    return !player.empty() && player.size() <= 32 &&
           std::all_of(player.begin(), player.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

}  // namespace dolmir
