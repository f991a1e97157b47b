// game_text.h: the game's UTF-8 texts as the window's strings.
#pragma once

#include <QStringDecoder>
#include <string>

namespace dolmir {

// As QString::fromStdString, but keeping a byte-order mark at the start, so that a name shows
// exactly as the game holds it.
inline QString gameText(const std::string& s) {
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return utf8(QByteArrayView(s.data(), static_cast<qsizetype>(s.size())));
}

}  // namespace dolmir
