// server_address.h: what the server screen's address box holds, read as the URL of a server.
#pragma once

#include <optional>
#include <string>

namespace dolmir {

// The port a server of the game listens on when its address names none: NATS's own.
inline constexpr unsigned kServerPort = 4222;

// A host name or address with an optional ":port", after an optional "nats://" or "tls://"
// (a server with a certificate): "nats://HOST:PORT" or "tls://HOST:PORT". Blanks around it are
// passed over; nothing when the text is none of these.
std::optional<std::string> serverUrl(const std::string& text);

}  // namespace dolmir
