// desktop.cpp: the error box and the system's opener of links.
#include "qtwindow/desktop.h"

#include <QMessageBox>
#include <QProcess>
#include <QString>

namespace dolmir {

void SystemDesktop::showError(QWidget* owner, const std::string& message) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Dolmir"),
                    QString::fromStdString(message), QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);  // an address can be copied
    box.exec();
}

void SystemDesktop::openUrl(QWidget* owner, const std::string& verb, const std::string& url,
                            ShowMode) {
    // "open" is the only verb the game uses; the URL goes to the opener as one argument, with
    // no shell in between. The opener runs on its own while the game goes on; it has no parent,
    // so that closing the game does not kill it, and deletes itself when it ends.
    if (verb != "open")
        return;
    auto* opener = new QProcess;
    opener->setProgram(opener_);
    opener->setArguments({QString::fromStdString(url)});
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, &QObject::deleteLater);
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            opener->deleteLater();
    });
    // A failure is reported only while the window that asked is still there.
    QObject* const context = owner ? static_cast<QObject*>(owner) : opener;
    const auto fail = [this, owner, url] { showError(owner, "Не удалось открыть ссылку: " + url); };
    QObject::connect(opener, &QProcess::errorOccurred, context, [fail](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            fail();
    });
    QObject::connect(opener, &QProcess::finished, context,
                     [fail](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0)
                             fail();
                     });
    opener->start();
}

}  // namespace dolmir
