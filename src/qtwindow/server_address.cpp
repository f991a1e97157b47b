// server_address.cpp: a server's address read as a machine's address is on the network screen.
#include "qtwindow/server_address.h"

#include "qtwindow/join_address.h"

namespace dolmir {

// Peels blanks and a known scheme off the text, has readJoinAddress split the rest, and rebuilds a
// URL naming scheme and port even when neither was typed.
std::optional<std::string> serverUrl(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    const size_t last = text.find_last_not_of(" \t");
    // Empty or all-blank text must stop here, as substr from npos would throw.
    if (first == std::string::npos)
        return std::nullopt;
    std::string rest = text.substr(first, last - first + 1);
    std::string scheme = "nats";
    for (const std::string known : {"nats", "tls"}) {
        // Searching back from position 0 matches only a prefix, in small letters.
        if (rest.rfind(known + "://", 0) == 0) {
            scheme = known;
            rest.erase(0, known.size() + 3);
            break;
        }
    }
    const auto address = readJoinAddress(rest, kServerPort);
    if (!address)
        return std::nullopt;
    // Brackets keep an IPv6 host's colons apart from the port's: ::1 becomes [::1].
    const bool v6 = address->host.find(':') != std::string::npos;
    const std::string host = v6 ? "[" + address->host + "]" : address->host;
    return scheme + "://" + host + ":" + std::to_string(address->port);
}

}  // namespace dolmir
