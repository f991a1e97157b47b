// join_address.h: what the network screen's address box holds, read as a host and a port.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace dolmir {

struct JoinAddress {
    std::string host;
    std::uint16_t port = 0;
    bool operator==(const JoinAddress&) const = default;
};

// A host name or address with an optional ":port" (an IPv6 address in brackets to carry one:
// "[fe80::1]:41900"); without a port, `defaultPort`. Nothing when the text is none of these.
std::optional<JoinAddress> readJoinAddress(const std::string& text, std::uint16_t defaultPort);

}  // namespace dolmir
