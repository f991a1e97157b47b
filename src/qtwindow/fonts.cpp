// fonts.cpp: the font substitutions.
#include "qtwindow/fonts.h"

#include <QStringList>
#include <cstring>

namespace dolmir {

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Georgia"), {QStringLiteral("Liberation Serif"),
                                                           QStringLiteral("DejaVu Serif")});
}

QFont gameFont(const char* family, int px) {
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(px);
    // "MS Sans Serif" is a bitmap font: every letter is a whole number of pixels wide, and its
    // texts were given boxes to that measure. Its stand-in keeps whole-pixel widths when fully
    // hinted, which is what keeps a text such as "Версия 1.02" inside its box.
    if (std::strcmp(family, "MS Sans Serif") == 0)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace dolmir
