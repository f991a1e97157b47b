// maker.cpp: the build settings DOLMIR_WEB_HOST and DOLMIR_EMAIL.
#include "shell/maker.h"

#ifndef DOLMIR_WEB_HOST
#define DOLMIR_WEB_HOST "dolmir.example.org"
#endif
#ifndef DOLMIR_EMAIL
#define DOLMIR_EMAIL "tarvik@example.org"
#endif

namespace dolmir {

std::string makerWebHost() {
    return DOLMIR_WEB_HOST;
}
std::string makerEmail() {
    return DOLMIR_EMAIL;
}

}  // namespace dolmir
