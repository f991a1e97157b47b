// rules_hash.cpp: the rules' hash, as the build wrote it in with the words of the move lines,
// and the version.
#include "net/rules_hash.h"

#include <QCryptographicHash>

#include "match/move_codec.h"

namespace dolmir::net {

QByteArray rulesHash() {
    // The lines name controls: a control renamed reads another move on the other side.
    static const QByteArray hash = [] {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(QByteArray::fromHex(DOLMIR_RULES_HASH));
        h.addData(QByteArray::fromStdString(moveVocabulary()));
        return h.result();
    }();
    return hash;
}

std::string gameBuild() {
    return DOLMIR_VERSION;
}

}  // namespace dolmir::net
