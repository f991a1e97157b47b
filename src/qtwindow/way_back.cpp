// way_back.cpp: the way back to a game with another machine written as a record's remark, and
// read from the record with the end of the game, if it ended, and the moves agreed.
#include "qtwindow/way_back.h"

#include <charconv>
#include <sstream>
#include <string_view>

#if DOLMIR_WITH_SERVER
#include "qtwindow/server_address.h"
#include "referee/subjects.h"
#endif

namespace dolmir {

namespace {

const std::string_view kWayPrefix = "# the way back to the game:";
const std::string_view kAgreedPrefix = "# moves agreed with the other machine: ";
// What the network play writes once the game with the other machine is over for this window.
const std::string_view kEndedPrefixes[] = {
    "# the game with the other machine ended",
    "# the game through the server ended",
    "# the game through the server left",
};
constexpr std::size_t kTicketSize = 16;
constexpr std::size_t kLongestHost = 255;
// The longest way back read: longer, it is no remark of ours.
constexpr std::size_t kLongestWay = 400;

// A word of the way back: printable, no blank in it.
bool plainWord(std::string_view w, std::size_t longest) {
    if (w.empty() || w.size() > longest)
        return false;
    for (char c : w) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 0x7f)
            return false;
    }
    return true;
}

// A way back to a match through a server, as the server screen would take it: an address its
// box reads as a server's, a name and a code the lobby takes. None is, in a window that
// cannot play through a server.
bool serverWay(const std::string& url, const std::string& user, const std::string& code) {
#if DOLMIR_WITH_SERVER
    return plainWord(url, kLongestHost) && serverUrl(url) && validPlayer(user) && validCode(code);
#else
    (void)url, (void)user, (void)code;
    return false;
#endif
}

bool readNumber(std::string_view text, std::uint64_t& out, std::uint64_t most) {
    if (text.empty() || text.size() > 20)
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size() && out <= most;
}

std::optional<WayBack> readWay(std::string_view rest) {
    if (rest.size() > kLongestWay)
        return std::nullopt;
    std::istringstream words{std::string(rest)};
    // The same words for both ways: a host's "port P ticket T", a server's "user U code C".
    std::string key, host, firstKey, first, secondKey, second;
    if (!(words >> key >> host))
        return std::nullopt;
    WayBack way;
    if (key == "host" && words >> firstKey >> first >> secondKey >> second && firstKey == "port" &&
        secondKey == "ticket") {
        std::uint64_t n = 0;
        const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(second));
        if (!plainWord(host, kLongestHost) || !readNumber(first, n, 65535) || n == 0 ||
            second.size() != 2 * kTicketSize || bytes.size() != static_cast<qsizetype>(kTicketSize))
            return std::nullopt;
        way.host = host;
        way.port = static_cast<std::uint16_t>(n);
        way.ticket = bytes;
    } else if (key == "server" && words >> firstKey >> first >> secondKey >> second &&
               firstKey == "user" && secondKey == "code") {
        if (!serverWay(host, first, second))
            return std::nullopt;
        way.host = host;
        way.user = first;
        way.code = second;
    } else {
        return std::nullopt;
    }
    std::string more;
    if (words >> more)
        return std::nullopt;
    return way;
}

}  // namespace

std::string wayBackRemark(const WayBack& way) {
    const std::string head(kWayPrefix.substr(2));
    if (!plainWord(way.host, kLongestHost))
        return {};
    if (!way.code.empty()) {
        if (!serverWay(way.host, way.user, way.code))
            return {};
        return head + " server " + way.host + " user " + way.user + " code " + way.code;
    }
    if (way.port == 0 || way.ticket.size() != static_cast<qsizetype>(kTicketSize))
        return {};
    return head + " host " + way.host + " port " + std::to_string(way.port) + " ticket " +
           way.ticket.toHex().toStdString();
}

std::string agreedRemark(std::uint64_t moves) {
    return std::string(kAgreedPrefix.substr(2)) + std::to_string(moves);
}

TwoMachines readTwoMachines(const std::string& record) {
    TwoMachines read;
    for (std::size_t begin = 0; begin < record.size();) {
        std::size_t end = record.find('\n', begin);
        if (end == std::string::npos)
            end = record.size();
        std::string_view line(record.data() + begin, end - begin);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (line.starts_with(kWayPrefix)) {
            if (auto way = readWay(line.substr(kWayPrefix.size())))
                read.way = std::move(way);
        } else if (line.starts_with(kAgreedPrefix)) {
            std::uint64_t n = 0;
            if (readNumber(line.substr(kAgreedPrefix.size()), n, std::uint64_t{1} << 40)) {
                read.agreed = n;
                read.agreedAt = end;
            }
        } else {
            for (std::string_view ended : kEndedPrefixes) {
                if (line.starts_with(ended))
                    read.ended = true;
            }
        }
        begin = end + 1;
    }
    return read;
}

}  // namespace dolmir
