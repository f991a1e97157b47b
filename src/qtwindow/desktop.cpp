// desktop.cpp: the error box and the system's opener of links.
#include "qtwindow/desktop.h"

#include <QMessageBox>
#include <QProcess>
#include <QString>

#include "qtwindow/fitted_view.h"

namespace dolmir {

void SystemDesktop::showError(QWidget* owner, const std::string& message) {
    // The box belongs to the window on the screen, so that a game drawn scaled in a fitted view
    // does not draw its box scaled inside the view too.
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Dolmir"),
                    QString::fromStdString(message), QMessageBox::Ok, screenWindow(owner));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // an address can be copied
    box.exec();
}

void SystemDesktop::openUrl(QWidget* owner, const std::string& verb, const std::string& url,
                            ShowMode) {
    // "open" is the only verb the game uses; the URL goes to the opener as one argument, with
    // no shell in between. The opener runs while the game goes on; it is looked at only when it
    // ends, and then deletes itself.
    if (verb != "open")
        return;
    auto* opener = new QProcess(owner);
    opener->setProgram(opener_);
    opener->setArguments({QString::fromStdString(url)});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    // The error box comes up from the window's own queue, never while the opener is being
    // torn down with the window.
    const auto fail = [this, owner, url] {
        QMetaObject::invokeMethod(
            owner, [this, owner, url] { showError(owner, "Не удалось открыть ссылку: " + url); },
            Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, fail](QProcess::ProcessError e) {
                         if (e == QProcess::FailedToStart) {
                             fail();
                             opener->deleteLater();
                         }
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, fail](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             fail();
                         opener->deleteLater();
                     });
    opener->start();
}

}  // namespace dolmir
