// link_label.cpp: the click of a link text.
#include "qtwindow/link_label.h"

#include <QMouseEvent>

namespace dolmir {

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

}  // namespace dolmir
