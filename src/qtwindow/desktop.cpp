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
    box.exec();
}

void SystemDesktop::openUrl(const std::string& verb, const std::string& url, ShowMode) {
    // "open" is the only verb the game uses; the URL goes to the opener as one argument, with
    // no shell in between, and a failure to start it is ignored.
    if (verb != "open")
        return;
    QProcess::startDetached(QStringLiteral("xdg-open"), {QString::fromStdString(url)});
}

}  // namespace dolmir
