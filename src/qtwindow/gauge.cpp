// gauge.cpp: painting the gauge.
#include "qtwindow/gauge.h"

#include <QPainter>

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
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    p.fillRect(rect(), Qt::white);
    const int filled =
        maximum_ > 0 ? static_cast<int>(static_cast<long long>(width()) * progress_ / maximum_) : 0;
    p.fillRect(QRect(0, 0, filled, height()), color_);
    p.setPen(Qt::black);
    p.drawRect(frame);
    QFont f = font();
    f.setPixelSize(std::max(8, height() - 3));
    p.setFont(f);
    p.drawText(rect(), Qt::AlignCenter, QString::number(percent()) + QLatin1Char('%'));
}

}  // namespace dolmir
