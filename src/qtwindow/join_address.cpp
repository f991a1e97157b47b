// join_address.cpp: the address box read strictly: a host of plain labels or an IP address,
// and a port of digits.
#include "qtwindow/join_address.h"

#include <QHostAddress>
#include <QString>
#include <algorithm>

namespace dolmir {

namespace {

// Only spaces are cut, from both ends; tabs and other white space stay. A text of nothing but
// spaces comes back empty, before last-minus-first is reckoned.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Letters, digits and hyphens in labels of 1 to 63 characters, none starting or ending with a
// hyphen.
bool hostName(const std::string& h) {
    if (h.empty() || h.size() > 253)
        return false;
    std::size_t label = 0;
    // One step past the end, so that the last label is checked as if a dot followed it.
    for (std::size_t i = 0; i <= h.size(); ++i) {
        if (i == h.size() || h[i] == '.') {
            // The empty label is tested first, which keeps h[i - 1] inside the text when it starts
            // with a dot. In "ab.c-" the last label ends at i = 5 with label = 2, and h[4] is a
            // hyphen: refused.
            if (label == 0 || label > 63 || h[i - 1] == '-' || h[i - label] == '-')
                return false;
            label = 0;
            continue;
        }
        const char c = h[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return false;
        ++label;
    }
    return true;
}

bool ipAddress(const std::string& h, bool six) {
    QHostAddress a;
    if (!a.setAddress(QString::fromStdString(h)))
        return false;
    return (a.protocol() == QAbstractSocket::IPv6Protocol) == six;
}

// Five digits at most, so std::stoi can neither throw nor overflow. A leading zero is refused, and
// port 0 with it; 99999 passes the digits and fails the range.
std::optional<std::uint16_t> portOf(const std::string& p) {
    if (p.empty() || p.size() > 5 || p[0] == '0' ||
        !std::all_of(p.begin(), p.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int n = std::stoi(p);
    if (n > 65535)
        return std::nullopt;
    return static_cast<std::uint16_t>(n);
}

}  // namespace

std::optional<JoinAddress> readJoinAddress(const std::string& text, std::uint16_t defaultPort) {
    const std::string t = trimmed(text);
    std::string host, port;
    bool six = false;
    if (!t.empty() && t[0] == '[') {
        const auto close = t.find(']');
        if (close == std::string::npos)
            return std::nullopt;
        // For "[fe80::1]:41900" close is 8: the host is the 7 characters from 1, and rest is
        // ":41900".
        host = t.substr(1, close - 1);
        const std::string rest = t.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':')
                return std::nullopt;
            port = rest.substr(1);
            if (port.empty())
                return std::nullopt;
        }
        six = true;
    } else if (std::count(t.begin(), t.end(), ':') > 1) {
        host = t;  // a bare IPv6 address: no port can follow it
        six = true;
    } else if (const auto colon = t.find(':'); colon != std::string::npos) {
        host = t.substr(0, colon);
        port = t.substr(colon + 1);
        if (port.empty())
            return std::nullopt;
    } else {
        host = t;
    }
    // Brackets or a second colon allow an IPv6 address alone, so "[localhost]" is refused. An
    // empty host, as in ":41900", fails too.
    if (six ? !ipAddress(host, true) : !(hostName(host) || ipAddress(host, false)))
        return std::nullopt;
    JoinAddress out{host, defaultPort};
    // Empty here means that no colon announced a port, since a colon with nothing after it has
    // already been refused.
    if (!port.empty()) {
        const auto p = portOf(port);
        if (!p)
            return std::nullopt;
        out.port = *p;
    }
    return out;
}

}  // namespace dolmir
