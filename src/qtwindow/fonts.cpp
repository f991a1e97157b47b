// fonts.cpp: the font substitutions, and the game's fonts asked for by their stand-ins.
#include "qtwindow/fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstring>

namespace dolmir {

namespace {
// The families a game font asks for: its stand-ins that are installed, in the substitutes'
// order, or the family itself when none is. A family the database lacks is otherwise first
// looked for among the system's fallbacks, a sort of every font installed for each script a
// text is in, before the substitutes are tried; asked for by name, the stand-in is found at
// once, and those after it stay its fallbacks in the same order.
QStringList familiesFor(const char* family, bool fallbacks) {
    const QString name = QString::fromUtf8(family);
    const QStringList installed = QFontDatabase::families();
    QStringList standIns;
    for (const QString& substitute : QFont::substitutes(name)) {
        if (installed.contains(substitute, Qt::CaseInsensitive))
            standIns.push_back(substitute);
    }
    if (standIns.isEmpty())
        return {name};
    return fallbacks ? standIns : standIns.mid(0, 1);
}
}  // namespace

void installFontSubstitutes() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(
        QStringLiteral("Times New Roman"),
        {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Georgia"), {QStringLiteral("Liberation Serif"),
                                                           QStringLiteral("DejaVu Serif")});
}

QFont gameFont(const char* family, int px, bool fallbacks) {
    QFont font(familiesFor(family, fallbacks));
    font.setPixelSize(px);
    // "MS Sans Serif" is a bitmap font: every letter is a whole number of pixels wide, and its
    // texts were given boxes to that measure. Its stand-in keeps whole-pixel widths when fully
    // hinted, which is what keeps a text such as "Версия 1.02" inside its box.
    if (std::strcmp(family, "MS Sans Serif") == 0)
        font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

}  // namespace dolmir
