// subjects.cpp: reading a request's subject back, the inbox a reply may go to, and the shapes
// of codes and names.
#include "referee/subjects.h"

#include <algorithm>

namespace dolmir {

std::optional<ActAddress> matchAddress(const std::string& subject, const std::string& verb) {
    const std::string head = std::string(kSubjectPrefix) + ".match.";
    if (subject.rfind(head, 0) != 0)
        return std::nullopt;
    const std::string rest = subject.substr(head.size());
    const size_t dot = rest.find('.');
    const std::string middle = "." + verb + ".";
    if (dot == std::string::npos || rest.compare(dot, middle.size(), middle) != 0)
        return std::nullopt;
    ActAddress a{rest.substr(0, dot), rest.substr(dot + middle.size())};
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
    LobbyAddress a{rest.substr(0, dot), rest.substr(dot + 1)};
    if (!validPlayer(a.player))
        return std::nullopt;
    return a;
}

bool ownInbox(const char* reply, const std::string& player) {
    if (!reply || !validPlayer(player))
        return false;
    const std::string head = inboxPrefix(player) + ".";
    const std::string to = reply;
    return to.size() > head.size() && to.compare(0, head.size(), head) == 0;
}

std::optional<std::string> requesterOf(const std::string& subject) {
    const size_t dot = subject.rfind('.');
    std::string player = dot == std::string::npos ? subject : subject.substr(dot + 1);
    if (!validPlayer(player))
        return std::nullopt;
    return player;
}

bool validCode(const std::string& code) {
    return code.size() == 6 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

bool validPlayer(const std::string& player) {
    return !player.empty() && player.size() <= 32 &&
           std::all_of(player.begin(), player.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

}  // namespace dolmir
