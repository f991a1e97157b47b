// own_nickname.cpp: the kept nickname typed into this side's box as the nicknames screen comes.
#include "qtwindow/own_nickname.h"

#include <QPointer>
#include <QTimer>

#include "qtwindow/kept_settings.h"
#include "qtwindow/main_window.h"
#include "shell/routes.h"
#include "shell/seat_controls.h"

namespace dolmir {

namespace {
bool namesOwnNow(const GameState& s, const NetView& net) {
    return playsOverNetwork(net) && !net.choice && s.screen == Screen::Nicknames;
}
}  // namespace

OwnNickname::OwnNickname(TForm1& form, const QSettings* settings)
    : form_(form), settings_(settings) {
    form_.session().addSettledListener([self = QPointer<OwnNickname>(this)] {
        if (self)
            self->settled();
    });
}

void OwnNickname::settled() {
    const bool now = namesOwnNow(form_.state(), form_.netView());
    // Typed once the move that brought the screen is over, rather than inside it.
    if (now && !onNicknames_ && settings_)
        QTimer::singleShot(0, this, [this] { typeOwn(); });
    onNicknames_ = now;
}

void OwnNickname::typeOwn() {
    const GameState& s = form_.state();
    if (!namesOwnNow(s, form_.netView()))
        return;
    const Hero own = heroOf(netSeat(form_.netView()));
    const auto i = static_cast<size_t>(own.index());
    const std::string name = readSettings(*settings_).names[0];
    if (name == kFirstNames[0] || s.editName[i] != kFirstNames[i] || name == s.editName[i])
        return;
    form_.step([this, own, &name] { form_.session().type(nameBox(own), name); });
}

}  // namespace dolmir
