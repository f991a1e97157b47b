// heatmap.cpp: the match's table of win rates painted with Qt's painter.
#include "heatmap.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <cerrno>
#include <cstring>

#include "game/classes.h"

namespace dolmir {

namespace {

// Paints a match's results as a square table of coloured cells with a colour scale, and tests
// beforehand whether the picture's file can be written. Heads, cells and scale are placed from the
// same pixel constants, so a change to one of these moves them together. Cells and scale also take
// their colours from the same function, which lets a cell be read against the scale.
constexpr int kCell = 76, kLeft = 190, kTop = 165, kScaleWidth = 26;
// The cells of every pair of classes, as wide as high.
constexpr int kGrid = kClassCount * kCell;

// Red for a lost pair, white for an even one, green for a won one.
QColor rateColour(double rate) {
    // Adding 0.5 before the cut to int rounds to the nearest step, which holds because the colour
    // parts are not negative.
    const auto mix = [](int from, int to, double t) {
        return static_cast<int>(from + (to - from) * t + 0.5);
    };
    // Each half of the range has its own blend, and they meet at white. A rate of 0.25 is halfway
    // from red to white: (228, 148, 148).
    if (rate < 0.5) {
        const double t = rate / 0.5;
        return QColor(mix(200, 255, t), mix(40, 255, t), mix(40, 255, t));
    }
    const double t = (rate - 0.5) / 0.5;
    return QColor(mix(255, 30, t), mix(255, 150, t), mix(255, 60, t));
}

// The row is used unchecked, so the class must be from 1 to kClassCount.
QString className(int clas) {
    return QString::fromUtf8(clasRow(clas)->listText);
}

}  // namespace

bool drawHeatmap(const MatchResult& r, const std::string& title, const std::string& file) {
    // With seven classes the grid is 532 pixels, which makes the picture 838 by 767. The last 60
    // pixels hold the scale's labels.
    const int width = kLeft + kGrid + 30 + kScaleWidth + 60;
    const int height = kTop + kGrid + 70;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(15);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 8, width, 28), Qt::AlignCenter, QString::fromStdString(title));
    font.setBold(false);
    font.setPixelSize(12);
    p.setFont(font);
    p.drawText(QRect(kLeft, 40, kGrid, 20), Qt::AlignCenter,
               QStringLiteral("class of B (the opponent)"));

    // Column heads, turned to fit, and row heads.
    for (int c = 1; c <= kClassCount; ++c) {
        // Saved and restored for each head, or the shifts and turns would add up from one column
        // to the next.
        p.save();
        p.translate(kLeft + (c - 1) * kCell + kCell / 2 + 5, kTop - 6);
        p.rotate(-30);
        p.drawText(0, 0, className(c));
        p.restore();
        p.drawText(QRect(4, kTop + (c - 1) * kCell, kLeft - 12, kCell),
                   Qt::AlignRight | Qt::AlignVCenter | Qt::TextWordWrap, className(c));
    }
    p.save();
    p.translate(14, kTop + kGrid / 2);
    p.rotate(-90);
    p.drawText(QRect(-120, -10, 240, 20), Qt::AlignCenter, QStringLiteral("class of A"));
    p.restore();

    for (const PairResult& pr : r.pairs) {
        const long n = pr.games();
        // A's class picks the row and B's the column, both from 1: A 2 against B 3 starts at x
        // 342, y 241.
        const QRect cell(kLeft + (pr.classB - 1) * kCell, kTop + (pr.classA - 1) * kCell, kCell,
                         kCell);
        // A pair without games has no rate to divide out; grey keeps it apart from a rate of 0%.
        if (n == 0) {
            p.fillRect(cell, QColor(230, 230, 230));
        } else {
            const double rate = (pr.total.aWins + 0.5 * pr.total.draws) / static_cast<double>(n);
            p.fillRect(cell, rateColour(rate));
            // The painter keeps its own copy of the font, so each change needs another setFont.
            font.setPixelSize(17);
            font.setBold(true);
            p.setFont(font);
            p.drawText(cell.adjusted(0, 0, 0, -14), Qt::AlignCenter,
                       QString::number(rate * 100, 'f', 0) + QStringLiteral("%"));
            font.setPixelSize(10);
            font.setBold(false);
            p.setFont(font);
            p.drawText(cell.adjusted(0, 34, 0, 0), Qt::AlignCenter, QStringLiteral("n=%1").arg(n));
        }
        p.setPen(QColor(120, 120, 120));
        p.drawRect(cell);
        // Back to black, as the next cell's figures are drawn with the current pen.
        p.setPen(Qt::black);
    }

    // The colour scale, 0% at the bottom to 100% at the top.
    const int sx = kLeft + kGrid + 30, sh = kGrid;
    // Dividing by sh - 1 makes the top row exactly 1 and the bottom row exactly 0.
    for (int y = 0; y < sh; ++y)
        p.fillRect(sx, kTop + y, kScaleWidth, 1, rateColour(1.0 - y / double(sh - 1)));
    p.drawRect(sx, kTop, kScaleWidth, sh);
    font.setPixelSize(11);
    p.setFont(font);
    for (int pct = 0; pct <= 100; pct += 25) {
        // Uses the same sh - 1 as the scale, so ticks meet their colours: 50% falls 265 pixels
        // below the top.
        const int y = kTop + static_cast<int>((100 - pct) / 100.0 * (sh - 1));
        p.drawLine(sx + kScaleWidth, y, sx + kScaleWidth + 4, y);
        p.drawText(sx + kScaleWidth + 7, y + 4, QStringLiteral("%1%").arg(pct));
    }
    const double overall = (r.overall.total.aWins + 0.5 * r.overall.total.draws) /
                           double(std::max(1L, r.overall.games()));
    p.drawText(QRect(kLeft, kTop + kGrid + 12, kGrid, 40), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("A's score in each cell: wins, and half of the draws, over the games "
                              "of the pair; overall %1% in %2 games")
                   .arg(overall * 100, 0, 'f', 1)
                   .arg(r.overall.games()));
    // Painting must be over before the image is saved.
    p.end();
    return image.save(QString::fromStdString(file), "PNG");
}

std::string heatmapFileFault(const std::string& file) {
    // Opened for writing as the picture will be, but neither emptied nor waited on (a FIFO).
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    // O_EXCL succeeds only if the file was made by this call, so removing it cannot destroy
    // anything that was there before.
    if (fd >= 0) {
        close(fd);
        unlink(file.c_str());
        return {};
    }
    // Something has the name already, so it is opened without creating or removing it. With
    // O_NONBLOCK a FIFO that has no reader fails at once instead of waiting.
    if (errno == EEXIST)
        fd = open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // errno comes from the second open if there was one, otherwise from the first.
    if (fd < 0)
        return std::strerror(errno);
    close(fd);
    return {};
}

}  // namespace dolmir
