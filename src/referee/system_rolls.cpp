// system_rolls.cpp: rejection sampling over the kernel's random bytes.
#include "referee/system_rolls.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace dolmir {

int SystemRolls::roll() {
    for (;;) {
        unsigned char byte = 0;
        const ssize_t got = getrandom(&byte, 1, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got != 1)
            throw std::runtime_error("getrandom failed");
        if (byte < 202)
            return byte % 101;
    }
}

}  // namespace dolmir
