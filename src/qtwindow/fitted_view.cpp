// fitted_view.cpp: the game window drawn scaled inside a window of its own, and its closing.
#include "qtwindow/fitted_view.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <algorithm>

#include "qtwindow/main_window.h"
#include "qtwindow/screen_fit.h"

namespace dolmir {

FittedView::FittedView(TForm1& form) : form_(form), proxy_(new QGraphicsProxyWidget) {
    setWindowFlags(form.windowFlags());
    setWindowTitle(form.windowTitle());
    setWindowIcon(form.windowIcon());
    // The scene is the view's before the game window goes in, so that the view follows the
    // mouse for the controls' hovering and tooltips from the start.
    auto* scene = new QGraphicsScene(this);
    scene->setSceneRect(QRectF(QPointF(), form.size()));
    setScene(scene);
    scene->addItem(proxy_);
    proxy_->setWidget(&form);
    // Shown in the scene only, at its top left: the game window's own window stays off the
    // screen, wherever it was before.
    form.show();
    proxy_->setPos(0, 0);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The pictures and letters stay smooth however the scene is scaled. The whole scene is
    // repainted at each change: at a fractional scale a control repainted alone need not meet
    // the pixels round it exactly, and the whole of it takes a few milliseconds.
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                   QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setBackgroundBrush(form.palette().color(QPalette::Window));
    form.installEventFilter(this);
    proxy_->setFocus();
    setScale(1.0);
}

FittedView::~FittedView() {
    form_.removeEventFilter(this);
    // The game window belongs to the game, not to the scene that showed it.
    proxy_->setWidget(nullptr);
}

void FittedView::setScale(double scale) {
    const QSize scene = form_.size();
    const QSize size = scaledSize(scene, scale);
    scale_ = std::min(static_cast<double>(size.width()) / scene.width(),
                      static_cast<double>(size.height()) / scene.height());
    setTransform(QTransform::fromScale(scale_, scale_));
    setFixedSize(size);
}

void FittedView::closeEvent(QCloseEvent* event) {
    // The close box: the game window closes as its own close box closes it, and the game is
    // over.
    if (!formClosed_ && !form_.isHidden())
        form_.QWidget::close();
    event->accept();
    QGraphicsView::closeEvent(event);
}

bool FittedView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &form_ && event->type() == QEvent::Hide) {
        formClosed_ = true;
        close();
    }
    return QGraphicsView::eventFilter(watched, event);
}

QWidget* screenWindow(QWidget* w) {
    if (!w)
        return nullptr;
    QWidget* top = w->window();
    if (const QGraphicsProxyWidget* proxy = top->graphicsProxyWidget()) {
        if (const QGraphicsScene* scene = proxy->scene(); scene && !scene->views().isEmpty())
            return scene->views().first()->window();
    }
    return top;
}

}  // namespace dolmir
