// kept_settings.cpp: reading, checking, writing and restoring the kept settings.
#include "qtwindow/kept_settings.h"

#include <memory>

#include "game/hero.h"
#include "qtwindow/one_line.h"
#include "shell/edit_limit.h"
#include "shell/routes.h"
#include "shell/seat_controls.h"
#include "shell/session.h"

namespace dolmir {

namespace {
// Indexed by the hero's index, as the arrays in KeptSettings are; the part before the slash is the
// section in the INI file.
const QString kNameKeys[2] = {QStringLiteral("names/hero1"), QStringLiteral("names/hero2")};
const QString kComputerKeys[2] = {QStringLiteral("computer/hero1"),
                                  QStringLiteral("computer/hero2")};
const QString kLevelKey = QStringLiteral("computer/level");

// A name as a nickname box keeps it: without what the box leaves out, and no more than it holds.
std::string asTheBoxKeepsIt(const QString& name) {
    QString kept;
    kept.reserve(name.size());
    for (const QChar ch : name) {
        if (!leftOutOfABox(ch))
            kept += ch;
    }
    // Cut last, so that characters the box leaves out use up none of its room.
    return limitToEditBox(kept.toStdString());
}

// Compared as text, since an INI file gives its values back as strings. Only these exact spellings
// count: "1" or "True" gives `otherwise`.
bool readBool(const QSettings& from, const QString& key, bool otherwise) {
    const QString v = from.value(key).toString();
    if (v == QLatin1String("true"))
        return true;
    if (v == QLatin1String("false"))
        return false;
    return otherwise;
}
}  // namespace

// Built at the first call and kept until the program ends, so the reference may be held, as the
// listener in keepSettings holds it.
QSettings& gameSettings() {
    static QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("dolmir"),
                              QStringLiteral("dolmir"));
    return settings;
}

// Filled by position: the order must stay that of the fields in KeptSettings.
KeptSettings keptOf(const RulesState& s) {
    return {s.editName, s.computerBox, s.levelChoice};
}

KeptSettings readSettings(const QSettings& from) {
    KeptSettings kept;
    for (int i = 0; i < 2; ++i) {
        // A missing key gives an invalid value, and an unquoted comma in the file makes a list of
        // strings; neither is a QString, so the first name stays.
        const QVariant name = from.value(kNameKeys[i]);
        if (name.typeId() == QMetaType::QString)
            kept.names[static_cast<size_t>(i)] = asTheBoxKeepsIt(name.toString());
        kept.computer[static_cast<size_t>(i)] = readBool(from, kComputerKeys[i], false);
    }
    bool isNumber = false;
    // The flag tells a real 0 from a failed reading, which also gives 0.
    const int level = from.value(kLevelKey).toString().toInt(&isNumber);
    if (isNumber && level >= 0 && level < kLevels)
        kept.level = level;
    return kept;
}

void writeSettings(QSettings& to, const KeptSettings& kept) {
    for (int i = 0; i < 2; ++i) {
        to.setValue(kNameKeys[i], QString::fromStdString(kept.names[static_cast<size_t>(i)]));
        to.setValue(kComputerKeys[i], kept.computer[static_cast<size_t>(i)]);
    }
    to.setValue(kLevelKey, kept.level);
    // Written out at once rather than when the event loop next gets to it, so a killed process
    // loses nothing.
    to.sync();
}

void restoreSettings(Session& session, const KeptSettings& kept) {
    // A copy taken before the first move, so each comparison is with the state as it was on entry.
    const KeptSettings now = keptOf(session.state());
    for (Hero h : kBothHeroes) {
        const auto i = static_cast<size_t>(h.index());
        if (kept.names[i] != now.names[i])
            session.type(nameBox(h), kept.names[i]);
        if (kept.computer[i] != now.computer[i])
            session.check(computerBox(h), kept.computer[i]);
    }
    if (kept.level != now.level)
        session.select(Ctl::ComputerLevel, kept.level);
}

namespace {
// What is kept, the state's settings as the last move left them, and the hero this player
// plays in a game with another machine while that game lasts, even once played out alone.
struct Keeping {
    KeptSettings kept;
    KeptSettings seen;
    int ownHero = 0;
};

// Only what this player changed is kept: a setting the state holds from a game with another
// machine (the other player's name, a fresh launch's boxes) is no choice of theirs, in that
// game or after it. In such a game they change only their own nickname, kept as hero 1's.
void follow(Keeping& k, const GameState& s, const NetView& net) {
    const KeptSettings now = keptOf(s);
    const int wasOwn = k.ownHero;
    if (playsOverNetwork(net))
        k.ownHero = net.hero;
    else if (!gameUnderWay(s))
        k.ownHero = 0;
    if (k.ownHero != 0) {
        const auto own = static_cast<size_t>(k.ownHero - 1);
        // The game's first state is the other machine's as much as this one's.
        if (wasOwn == k.ownHero && now.names[own] != k.seen.names[own])
            k.kept.names[0] = now.names[own];
    } else {
        for (size_t i = 0; i < 2; ++i) {
            if (now.names[i] != k.seen.names[i])
                k.kept.names[i] = now.names[i];
            if (now.computer[i] != k.seen.computer[i])
                k.kept.computer[i] = now.computer[i];
        }
        if (now.level != k.seen.level)
            k.kept.level = now.level;
    }
    k.seen = now;
}
}  // namespace

void keepSettings(Session& session, QSettings& settings) {
    const KeptSettings read = readSettings(settings);
    auto keeping = std::make_shared<Keeping>(Keeping{read, read, 0});
    restoreSettings(session, read);
    session.addSettledListener([&session, &settings, keeping] {
        const KeptSettings before = keeping->kept;
        follow(*keeping, session.state(), session.netView());
        if (keeping->kept != before)
            writeSettings(settings, keeping->kept);
    });
}

}  // namespace dolmir
