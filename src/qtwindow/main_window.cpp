// main_window.cpp: the widgets of `TForm1` and the toolkit operations the game asks of them.
#include "qtwindow/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <exception>
#include <optional>
#include <utility>

#include "qtwindow/fonts.h"
#include "qtwindow/game_text.h"
#include "qtwindow/gauge.h"
#include "qtwindow/link_label.h"
#include "qtwindow/memo_view.h"
#include "qtwindow/one_line.h"
#include "qtwindow/picture_file.h"
#include "qtwindow/picture_folders.h"
#include "qtwindow/radio_group.h"
#include "qtwindow/shown_text.h"
#include "qtwindow/widget_factory.h"
#include "shell/edit_limit.h"
#include "shell/layout.h"
#include "shell/printed_controls.h"
#include "shell/routes.h"

namespace dolmir {

namespace {
QString qs(const std::string& s) {
    return gameText(s);
}
std::string ss(const QString& s) {
    return s.toStdString();
}
}  // namespace

TForm1::TForm1(RollSource& rolls, Desktop& desktop, QStringList pictureFolders, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      desktop_(desktop),
      pictureFolders_(std::move(pictureFolders)),
      session_(*this, rolls),
      battleEndHold_(*this,
                     [this] {
                         session_.present();
                         focusFirstControl();
                     }),
      widgets_(this, [this](Ctl c, QWidget* w) { wire(c, w); }) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tarvik-Dolmir"));
    setWindowIcon(gameIcon());
    setFixedSize(800, 600);
    setFont(gameFont("MS Sans Serif", 11));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);

    for (const ControlSpec& row : layoutTable()) {
        hints_.push_back(row.hint);
        captions_.push_back(row.text);
        pictureSizes_.emplace_back();
    }
    widgets_.buildShownAtStart();
    // The computer's battle actions come one at a time after a pause, the window answering all
    // the while; its other acts come at once.
    computerTimer_.setSingleShot(true);
    computerTimer_.setInterval(kComputerPauseMs);
    connect(&computerTimer_, &QTimer::timeout, this, [this] {
        showThinking(false);
        guarded([this] {
            if (const auto m = session_.computerActWaiting())
                session_.playComputerAct(*m);
        });
    });
    session_.setPace(Pace::Waits);
    session_.setComputerWaiting([this] {
        if (!computerTimer_.isActive())
            computerTimer_.start();
        showThinking(true);
    });
    thinking_ = new QLabel(QStringLiteral("думает…"), this);
    thinking_->setObjectName(QStringLiteral("thinking"));
    thinking_->setStyleSheet(QStringLiteral("color: #606060; font-style: italic;"));
    thinking_->hide();
    session_.create();
    focusFirstControl();
}

void TForm1::showThinking(bool on) {
    // Beside the turn line, which says whose turn it is: the computer's hero is thinking.
    const QWidget* turn = widget(Ctl::hodit);
    on = on && !turn->isHidden();
    if (on) {
        thinking_->adjustSize();
        thinking_->move(turn->geometry().right() + 8, turn->y());
    }
    thinking_->setVisible(on);
}

void TForm1::holdBattleEnds() {
    session_.setBattleEndHold([this] {
        showThinking(false);
        battleEndHold_.start();
    });
}

void TForm1::wire(Ctl id, QWidget* w) {
    hintTips_.watch(w, hints_[static_cast<size_t>(index(id))]);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        connect(b, &QAbstractButton::clicked, this, [this, id] { onClick(id); });
        enterKeys_.watch(b);
    } else if (auto* l = qobject_cast<LinkLabel*>(w)) {
        connect(l, &LinkLabel::clicked, this, [this, id] { onClick(id); });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        connect(e, &QLineEdit::textEdited, this, [this, id, e] {
            keepOnOneLine(*e);
            session_.type(id, ss(e->text()));
        });
    } else if (auto* g = qobject_cast<RadioGroup*>(w)) {
        connect(g, &RadioGroup::itemClicked, this,
                [this, id](int item) { session_.select(id, item); });
    }
}

void TForm1::centre() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

template <typename Step>
void TForm1::guarded(Step step) {
    const std::vector<bool> screenBefore = screenShown();
    // An error must not cross Qt's event loop: it is shown in the error box, and the game ends
    // as it does after any error that escapes a click.
    try {
        step();
    } catch (const std::exception& e) {
        desktop_.showError(this, e.what());
        computerTimer_.stop();
        QWidget::close();
        return;
    } catch (...) {
        desktop_.showError(this, "");
        computerTimer_.stop();
        QWidget::close();
        return;
    }
    const QWidget* focus = focusWidget();
    if (screenShown() != screenBefore || !focus || focus->isHidden())
        focusFirstControl();
}

std::vector<bool> TForm1::screenShown() const {
    std::vector<bool> shownNow;
    for (const ControlSpec& row : layoutTable()) {
        // The computer's level comes and goes with its boxes, on the same screen.
        if (row.kind != Kind::Button && row.id != Ctl::ComputerLevel)
            shownNow.push_back(shown(row.id));
    }
    return shownNow;
}

void TForm1::focusFirstControl() {
    for (Ctl c : readingOrder()) {
        // A control the player may not use now (the other side's, in a network game) is passed.
        if (!takesFirstFocus(c) || !shown(c) || !enabled(c))
            continue;
        giveFirstFocus(widget(c));
        return;
    }
}

void TForm1::onClick(Ctl c) {
    // Taking a game up again is the window's, not a move: it plays the game's record back.
    if (c == Ctl::Resume) {
        if (resume_)
            guarded(resume_);
        return;
    }
    if (ownClicks_ && ownClicks_(c))
        return;
    guarded([this, c] { session_.click(c); });
}

void TForm1::keyPressEvent(QKeyEvent* event) {
    // Esc works like a cancel button: it presses "Выход" while that button is on show. The
    // controls pass Esc on to the window, whichever has the focus.
    if (event->key() == Qt::Key_Escape) {
        if (ownEscape_ && ownEscape_())
            return;
        session_.pressEscape();
        return;
    }
    // The number keys attack a zone exactly as a click on its button does.
    if (const std::optional<Ctl> zone = zoneOfKey(*event)) {
        if (shown(*zone) && !event->isAutoRepeat())
            static_cast<QAbstractButton*>(widget(*zone))->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    computerTimer_.stop();
    battleEndHold_.finish();
    // The close box, or the game's own close: either way the game is over.
    closing_ = true;
    if (!session_.state().closed)
        session_.pressCloseBox();
    desktop_.windowClosed();
}

void TForm1::setVisible(Ctl c, bool visible) {
    if (!visible && !widgets_.built(c))
        return;  // hidden since the start
    QWidget* w = widget(c);
    if (visible && w->isHidden() && layoutRow(c).w == 0)
        w->adjustSize();
    w->setVisible(visible);
}

bool TForm1::shown(Ctl c) const {
    const QWidget* w = widgets_.built(c);
    return w && !w->isHidden();
}

void TForm1::setText(Ctl c, const std::string& text) {
    QWidget* w = widget(c);
    const ControlSpec& row = layoutRow(c);
    captions_[static_cast<size_t>(index(c))] = text;
    switch (row.kind) {
        case Kind::Label:
        case Kind::Link: {
            // A label is one line from its left: what lies beyond the window is never seen.
            auto* l = static_cast<QLabel*>(w);
            const int room = row.w > 0 ? row.w : width() - row.x;
            l->setText(visibleBeginning(withShortClusters(qs(text)), l->font(), room));
            if (row.w == 0 && !l->isHidden())
                l->adjustSize();
            break;
        }
        case Kind::Button:
        case Kind::Check:
            static_cast<QAbstractButton*>(w)->setText(escapeAmpersands(qs(text)));
            break;
        case Kind::Edit:
            static_cast<QLineEdit*>(w)->setText(qs(text));
            break;
        case Kind::RadioGroup: {
            const QString title = visibleBeginning(withShortClusters(qs(text)), w->font(), row.w);
            static_cast<RadioGroup*>(w)->setTitle(escapeAmpersands(title));
            break;
        }
        case Kind::Memo:
            static_cast<MemoView*>(w)->setText(text);
            break;
        case Kind::Picture:
        case Kind::Gauge:
            break;
    }
}

void TForm1::appendText(Ctl c, const std::string& text) {
    if (layoutRow(c).kind != Kind::Memo)
        return setText(c, this->text(c) + text);
    static_cast<MemoView*>(widget(c))->append(text);
}

void TForm1::setHint(Ctl c, const std::string& hint) {
    hints_[static_cast<size_t>(index(c))] = hint;
    widget(c)->setToolTip(plainToolTip(hint));
    hintTips_.setHint(widget(c), hint);
}

std::string TForm1::text(Ctl c) const {
    switch (layoutRow(c).kind) {
        case Kind::Edit:
            // The game reads the boxes after every move: reading does not build them.
            if (!widgets_.built(c))
                return startText(c);
            return ss(static_cast<QLineEdit*>(widget(c))->text());
        case Kind::Memo:
            return static_cast<MemoView*>(widget(c))->text();
        default:
            return shownText(c);
    }
}

int TForm1::selectedIndex(Ctl c) const {
    if (!widgets_.built(c))
        return startSelection(c);
    if (auto* g = qobject_cast<RadioGroup*>(widget(c)))
        return g->selectedIndex();
    return -1;
}

void TForm1::setSelectedIndex(Ctl c, int item) {
    if (auto* g = qobject_cast<RadioGroup*>(widget(c)))
        g->select(item);
}

bool TForm1::checked(Ctl c) const {
    if (!widgets_.built(c))
        return startChecked(c);
    if (auto* b = qobject_cast<QCheckBox*>(widget(c)))
        return b->isChecked();
    return false;
}

void TForm1::setChecked(Ctl c, bool on) {
    if (auto* b = qobject_cast<QCheckBox*>(widget(c)))
        b->setChecked(on);
}

void TForm1::setEnabled(Ctl c, bool enabled) {
    QWidget* w = widget(c);
    // A disabled control takes no keys: the focus must not stay in it, or Esc would go nowhere.
    // It comes back when the control does, unless the player has moved it meanwhile.
    if (!enabled && (w == focusWidget() || w->isAncestorOf(focusWidget()))) {
        setFocus();
        focusLent_ = c;
    }
    w->setEnabled(enabled);
    if (enabled && focusLent_ == c) {
        focusLent_.reset();
        if (focusWidget() == this && w->isVisible())
            w->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::setGaugeMax(Ctl c, int max) {
    if (auto* g = qobject_cast<Gauge*>(widget(c)))
        g->setMaximum(max);
}

void TForm1::setGaugeProgress(Ctl c, int progress) {
    if (auto* g = qobject_cast<Gauge*>(widget(c)))
        g->setProgress(progress);
}

PictureLoad TForm1::loadPicture(Ctl c, const std::string& file) {
    QImage image;
    const QString read = pictureToRead(qs(file), pictureFolders_);
    const PictureLoad result = readPicture(read, image);
    if (result != PictureLoad::Loaded)
        return result;
    // The frame shows the picture from its top left corner, clipped; only that part is kept,
    // and a picture that fits whole becomes the pixmap without a copy.
    const ControlSpec& row = layoutRow(c);
    pictureSizes_[static_cast<size_t>(index(c))] = image.size();
    static_cast<QLabel*>(widget(c))->setPixmap(
        framedPicture(read, image, QSize(row.w, row.h), devicePixelRatioF()));
    return PictureLoad::Loaded;
}

void TForm1::showError(const std::string& message) {
    desktop_.showError(this, message);
}

void TForm1::close() {
    if (!closing_)
        QWidget::close();
}

void TForm1::openUrl(const std::string& verb, const std::string& url, ShowMode mode) {
    desktop_.openUrl(this, verb, url, mode);
}

std::string TForm1::shownText(Ctl c) const {
    QWidget* w = widget(c);
    const std::string& caption = captions_[static_cast<size_t>(index(c))];
    switch (layoutRow(c).kind) {
        case Kind::Label:
        case Kind::Link:
        case Kind::Button:
            return caption;
        case Kind::Check:
            return printedCheckBox(caption, static_cast<QCheckBox*>(w)->isChecked());
        case Kind::Edit:
            return ss(static_cast<QLineEdit*>(w)->text());
        case Kind::RadioGroup:
            return printedRadioGroup(caption, static_cast<RadioGroup*>(w)->selectedIndex());
        case Kind::Memo:
            return static_cast<MemoView*>(w)->text();
        case Kind::Picture: {
            if (static_cast<QLabel*>(w)->pixmap().isNull())
                return "empty";
            const QSize size = pictureSizes_[static_cast<size_t>(index(c))];
            return std::to_string(size.width()) + "x" + std::to_string(size.height());
        }
        case Kind::Gauge: {
            auto* g = static_cast<Gauge*>(w);
            return std::to_string(g->progress()) + "/" + std::to_string(g->maximum());
        }
    }
    return {};
}

void TForm1::typeInto(Ctl c, const std::string& text) {
    if (auto* e = qobject_cast<QLineEdit*>(widget(c))) {
        // Cut as the in-memory window cuts it, so that both keep the same name; the box would
        // otherwise cut inside a character that takes two units.
        e->setText(qs(limitToEditBox(ss(qs(text)))));
        // The game takes what the box holds, as the box took it.
        session_.type(c, ss(e->text()));
    }
}

bool TForm1::selectItem(Ctl c, int item) {
    auto* g = qobject_cast<RadioGroup*>(widget(c));
    if (!g || item < 0 || item >= g->itemCount())
        return false;
    g->select(item);
    session_.select(c, item);
    return true;
}

}  // namespace dolmir
