// display.cpp: the display check before start-up, and the guard around the toolkit's start.
#include "app/display.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

namespace dolmir {

namespace {

// Deals with a missing display at two moments. Before the toolkit starts, displayMissing judges by
// the environment alone. While it starts, PlatformStartGuard routes its messages to holdMessage,
// which ends the process on a fatal one and stores the rest. A message handler is a plain function
// with no object behind it, so the store is a static list that the guard's destructor replays and
// empties.
struct HeldMessage {
    QtMsgType type;
    std::string file, function, category;
    int line;
    QString text;
};

std::vector<HeldMessage>& held() {
    static std::vector<HeldMessage> messages;
    return messages;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The toolkit found no platform it could start; it would abort next.
        reportNoDisplay();
        // Leaves at once, without running destructors or exit handlers while the application
        // object is half built. Messages held so far are dropped.
        std::_Exit(1);
    }
    // The context's pointers may be null, which std::string cannot take, and need not outlive this
    // call, so their text is copied.
    held().push_back({type, context.file ? context.file : "",
                      context.function ? context.function : "",
                      context.category ? context.category : "", context.line, text});
}

bool needsDisplay(const QByteArray& platform) {
    // Drops any parameters after the colon: "xcb:name=value" is compared as "xcb".
    const QByteArray name = platform.split(':').first().trimmed();
    return name == "xcb" || name.startsWith("wayland");
}

}  // namespace

bool displayMissing() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return false;
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.trimmed().isEmpty())
        return true;  // the toolkit's own choice here is a display server
    for (const QByteArray& platform : platforms.split(';')) {
        // One platform that can do without a display is enough: "xcb;offscreen" gives false,
        // "xcb;wayland" gives true.
        if (!needsDisplay(platform))
            return false;
    }
    return true;
}

void reportNoDisplay() {
    std::fputs(
        "dolmir: no display found; run it in a graphical session (or set "
        "QT_QPA_PLATFORM=offscreen)\n",
        stderr);
    std::fflush(stderr);
}

PlatformStartGuard::PlatformStartGuard() : previous_(qInstallMessageHandler(holdMessage)) {}

PlatformStartGuard::~PlatformStartGuard() {
    // Put back before the replay, so that a message raised meanwhile is not added to the list
    // being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage& m : held()) {
        const QMessageLogContext context(m.file.c_str(), m.line, m.function.c_str(),
                                         m.category.c_str());
        previous_(m.type, context, m.text);
    }
    held().clear();
}

}  // namespace dolmir
