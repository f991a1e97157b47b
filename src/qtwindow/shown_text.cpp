// shown_text.cpp: cutting long clusters, and the visible beginning of a long line.
#include "qtwindow/shown_text.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>

namespace dolmir {

namespace {

// The first grapheme boundary at or after `from`.
qsizetype boundaryFrom(QTextBoundaryFinder& clusters, qsizetype from) {
    if (from >= clusters.string().size())
        return clusters.string().size();
    clusters.setPosition(from);
    if (clusters.isAtBoundary())
        return from;
    const qsizetype next = clusters.toNextBoundary();
    return next < 0 ? clusters.string().size() : next;
}

}  // namespace

QString withShortClusters(const QString& text) {
    if (text.size() <= kClusterUnits)
        return text;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    QString shown;
    qsizetype kept = 0;  // text before this is in `shown` already
    qsizetype start = 0;
    for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary()) {
        if (end - start > kClusterUnits) {
            qsizetype cut = start + kClusterUnits;
            if (text.at(cut - 1).isHighSurrogate())
                --cut;
            shown += QStringView(text).mid(kept, cut - kept);
            kept = end;
        }
        start = end;
    }
    if (kept == 0)
        return text;
    shown += QStringView(text).mid(kept);
    return shown;
}

QString visibleBeginning(const QString& text, const QFont& font, int room) {
    const QFontMetricsF metrics(font);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    // Measured on beginnings of doubling length, so the cost follows what is shown.
    for (qsizetype length = 256;; length *= 2) {
        const qsizetype end = boundaryFrom(clusters, length);
        if (end >= text.size())
            return text;
        const QString beginning = text.left(end);
        if (metrics.horizontalAdvance(beginning) > room)
            return beginning;
    }
}

}  // namespace dolmir
