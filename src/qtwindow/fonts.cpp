// fonts.cpp: the font substitutions.
#include "qtwindow/fonts.h"

#include <QFont>
#include <QStringList>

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

}  // namespace dolmir
