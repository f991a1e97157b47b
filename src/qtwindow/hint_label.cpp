// hint_label.cpp: a hint's size, wrapped to the screen it shows on, and its place there.
#include "qtwindow/hint_label.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QToolTip>
#include <algorithm>

namespace dolmir {

namespace {

QtMessageHandler otherMessages = nullptr;

// Qt raises every tooltip it shows, and the offscreen platform that the replay driver plays on
// answers each time with a warning on standard error, which a replay must not print.
void withoutRaiseWarning(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text == QLatin1String("This plugin does not support raise()"))
        return;
    otherMessages(type, context, text);
}

}  // namespace

HintLabel::HintLabel(QWidget* owner)
    // Without a frame that the window system adds round it, its place is its own.
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::BypassGraphicsProxyWidget |
                        Qt::WindowTransparentForInput) {
    setObjectName(QStringLiteral("hint"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setIndent(1);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void HintLabel::showBy(const QString& hint, const QRect& anchor) {
    const QScreen* screen = QGuiApplication::screenAt(anchor.center());
    if (!screen)
        screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    setText(hint);
    setWordWrap(false);
    QSize size = sizeHint();
    if (size.width() > area.width()) {
        setWordWrap(true);
        size = QSize(area.width(), heightForWidth(area.width()));
    }
    resize(size);
    QPoint at(anchor.left(), anchor.bottom() + 1);
    if (at.y() + size.height() > area.bottom() + 1)
        at.setY(anchor.top() - size.height());
    at.setX(std::clamp(at.x(), area.left(), area.right() + 1 - size.width()));
    at.setY(
        std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
    move(at);
    showQuietly();
}

void HintLabel::showQuietly() {
    if (isVisible())
        return;
    otherMessages = qInstallMessageHandler(withoutRaiseWarning);
    show();
    qInstallMessageHandler(otherMessages);
}

void HintLabel::paintEvent(QPaintEvent* event) {
    {
        QStylePainter panel(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        panel.drawPrimitive(QStyle::PE_PanelTipLabel, frame);
    }
    QLabel::paintEvent(event);
}

}  // namespace dolmir
