// gauge.h: a bar in one colour showing progress as a percentage of its maximum.
#pragma once

#include <QColor>
#include <QWidget>

namespace dolmir {

class Gauge : public QWidget {
    Q_OBJECT
  public:
    Gauge(QColor color, int maximum, QWidget* parent);
    void setMaximum(int maximum);
    void setProgress(int progress);
    int maximum() const { return maximum_; }
    int progress() const { return progress_; }
    // The whole percentage shown, 0..100.
    int percent() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    int maximum_;
    int progress_ = 0;
};

}  // namespace dolmir
