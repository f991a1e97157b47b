// gauge.cpp: painting the gauge.
#include "qtwindow/gauge.h"

#include <QPainter>
#include <algorithm>
#include <utility>

#include "shell/memory_window.h"

namespace dolmir {

Gauge::Gauge(QColor color, int maximum, QWidget* parent)
    : QWidget(parent), color_(color), maximum_(maximum) {}

void Gauge::setMaximum(int maximum) {
    maximum_ = maximum;
    progress_ = clampGauge(progress_, maximum_);
    update();
}

void Gauge::setProgress(int progress) {
    progress_ = clampGauge(progress, maximum_);
    update();
}

int Gauge::percent() const {
    if (maximum_ <= 0)
        return 0;
    return static_cast<int>(static_cast<long long>(progress_) * 100 / maximum_);
}

void Gauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor background = Qt::white;
    const int filled =
        maximum_ > 0 ? static_cast<int>(static_cast<long long>(width()) * progress_ / maximum_) : 0;
    const QRect fill(0, 0, filled, height());
    const QRect rest(filled, 0, width() - filled, height());
    p.fillRect(rest, background);
    p.fillRect(fill, color_);
    // The percentage reads on both parts: in the background colour where it lies over the fill
    // and in the fill's colour over the rest, cut at the edge of the fill.
    QFont f = font();
    f.setPixelSize(std::max(8, height() - 3));
    p.setFont(f);
    const QString text = QString::number(percent()) + QLatin1Char('%');
    for (const auto& [part, ink] : {std::pair{fill, background}, std::pair{rest, color_}}) {
        if (part.isEmpty())
            continue;
        p.setClipRect(part);
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text);
    }
    p.setClipping(false);
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace dolmir
