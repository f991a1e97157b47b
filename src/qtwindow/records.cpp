// records.cpp: the records folder, and keeping only the last records in it.
#include "qtwindow/records.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace dolmir {

QString recordsFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/dolmir/records";
}

QString startRecord(const QString& folder, int keep) {
    QDir dir(folder);
    if (!dir.mkpath("."))
        return {};
    // Names sort by time: the oldest come first.
    const QStringList old = dir.entryList({"game-*.txt"}, QDir::Files, QDir::Name);
    for (qsizetype i = 0; i < old.size() - (keep - 1); ++i) QFile::remove(dir.filePath(old[i]));
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss-zzz");
    return dir.filePath("game-" + stamp + ".txt");
}

}  // namespace dolmir
