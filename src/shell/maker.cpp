// maker.cpp: the build settings DOLMIR_WEB_HOST and DOLMIR_EMAIL.
#include "shell/maker.h"

#include "maker_settings.h"

namespace dolmir {

std::string makerWebHost() {
    return kMakerWebHost;
}
std::string makerEmail() {
    return kMakerEmail;
}

}  // namespace dolmir
