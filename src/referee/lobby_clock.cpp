// lobby_clock.cpp: the referee's clock and a request's deadline read against it.
#include "referee/lobby_clock.h"

#include <cstring>

namespace dolmir {

std::int64_t clockNow() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::optional<std::int64_t> clockOf(const char* text) {
    // A stranger's header: its length bounded before it is read as a number.
    if (!text || !*text || std::strlen(text) > 18)
        return std::nullopt;
    std::int64_t ms = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
        ms = ms * 10 + (*c - '0');
    }
    return ms;
}

Timeliness timeliness(const std::optional<std::string>& deadline, std::int64_t now) {
    const auto until = deadline ? clockOf(deadline->c_str()) : std::nullopt;
    if (!until || *until > now + kFarthestDeadline.count())
        return Timeliness::NoClock;
    return *until < now ? Timeliness::Late : Timeliness::InTime;
}

}  // namespace dolmir
