// rules_hash.cpp: the rules' hash and the version, as the build wrote them in.
#include "net/rules_hash.h"

namespace dolmir::net {

QByteArray rulesHash() {
    return QByteArray::fromHex(DOLMIR_RULES_HASH);
}

std::string gameBuild() {
    return DOLMIR_VERSION;
}

}  // namespace dolmir::net
