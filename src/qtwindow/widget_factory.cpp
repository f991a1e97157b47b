// widget_factory.cpp: from a layout row to a widget; no screen is laid out anywhere else.
#include "qtwindow/widget_factory.h"

#include <QCheckBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qtwindow/fonts.h"
#include "qtwindow/gauge.h"
#include "qtwindow/link_label.h"
#include "qtwindow/memo_view.h"
#include "qtwindow/radio_group.h"
#include "shell/edit_limit.h"

namespace dolmir {

namespace {

QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

QFont toQFont(const FontSpec& f, bool fixedText) {
    QFont font = gameFont(f.family, f.px, !fixedText);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    return font;
}

Qt::CursorShape toCursor(Cursor c) {
    switch (c) {
        case Cursor::Help:
            return Qt::WhatsThisCursor;
        case Cursor::Hand:
            return Qt::PointingHandCursor;
        case Cursor::Cross:
            return Qt::CrossCursor;
        case Cursor::Arrow:
            break;
    }
    return Qt::ArrowCursor;
}

// A control's cursor over the whole of it: a memo's text area and scroll bars are widgets of
// their own, and the text area brings a cursor of its own.
void setCursorThroughout(QWidget* w, Qt::CursorShape shape) {
    w->setCursor(shape);
    for (QWidget* part : w->findChildren<QWidget*>()) part->setCursor(shape);
}

QLabel* plainLabel(QWidget* form) {
    auto* l = new QLabel(form);
    l->setTextFormat(Qt::PlainText);  // a nickname such as "<b>x</b>" shows as typed
    l->setWordWrap(false);
    return l;
}

QWidget* makeWidget(const ControlSpec& row, QWidget* form) {
    const QString text = QString::fromStdString(row.text);
    switch (row.kind) {
        case Kind::Label: {
            QLabel* l = plainLabel(form);
            l->setText(text);
            return l;
        }
        case Kind::Button:
            return new QPushButton(escapeAmpersands(text), form);
        case Kind::Check:
            return new QCheckBox(escapeAmpersands(text), form);
        case Kind::Edit: {
            auto* e = new QLineEdit(text, form);
            // The game sets no limit of its own: the box keeps the standard box's default.
            e->setMaxLength(static_cast<int>(kEditMaxLength));
            if (row.secret)
                e->setEchoMode(QLineEdit::Password);
            return e;
        }
        case Kind::RadioGroup: {
            auto* g = new RadioGroup(row.items, form);
            g->setTitle(escapeAmpersands(text));
            g->select(row.selected);
            return g;
        }
        case Kind::Memo: {
            auto* m = new MemoView(form);
            m->setVerticalScrollBarPolicy(row.scroll == ScrollBars::Vertical
                                              ? Qt::ScrollBarAlwaysOn
                                              : Qt::ScrollBarAlwaysOff);
            m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // The tutorial opens on its first page as the form's designer wrapped it, at another
            // width in another font; its pages set later are whole paragraphs.
            if (row.id == Ctl::Memo2)
                m->showDesignerLinesAsParagraphs();
            m->setText(row.text);
            return m;
        }
        case Kind::Picture: {
            QLabel* l = plainLabel(form);
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);  // drawn at its own size, clipped
            return l;
        }
        case Kind::Link: {
            auto* l = new LinkLabel(form);
            l->setTextFormat(Qt::PlainText);
            l->setText(text);
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            return l;
        }
        case Kind::Gauge:
            return new Gauge(toQColor(row.gaugeColor), row.gaugeMax, form);
    }
    return nullptr;
}

}  // namespace

QString escapeAmpersands(const QString& text) {
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString plainToolTip(const std::string& hint) {
    if (hint.empty())
        return {};
    return QStringLiteral("<p style='white-space:pre'>") +
           QString::fromStdString(hint).toHtmlEscaped() + QStringLiteral("</p>");
}

QWidget* buildWidget(const ControlSpec& row, QWidget* form, SharedPalettes& palettes) {
    QWidget* w = makeWidget(row, form);
    w->setObjectName(QString::fromUtf8(controlName(row.id).data(),
                                       static_cast<qsizetype>(controlName(row.id).size())));
    w->setFont(toQFont(row.font, row.fixedText));
    w->setPalette(palettes.forRow(w->palette(), row));
    if (row.cursor != Cursor::Arrow)
        setCursorThroughout(w, toCursor(row.cursor));
    w->setToolTip(plainToolTip(row.hint));
    if (row.w > 0 && row.h > 0) {
        w->setGeometry(row.x, row.y, row.w, row.h);
    } else {
        w->move(row.x, row.y);
        // Sizing to the text loads the font; a hidden label is sized when it is first shown,
        // which keeps the start-up to the main menu's own fonts.
        if (row.visible)
            w->adjustSize();
    }
    w->setVisible(row.visible);
    return w;
}

}  // namespace dolmir
