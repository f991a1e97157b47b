// runtime_folder.cpp: a private runtime folder for Qt when the session has none.
#include "runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace dolmir {

void useRuntimeFolder() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // One folder per user rather than one per run, so that a driver that is killed leaves
    // nothing new behind.
    const uid_t user = getuid();
    const QByteArray path =
        QFile::encodeName(QDir::tempPath()) + "/dolmir-replay-" + QByteArray::number(user);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return;
    // Someone else may have made it first: only a folder of our own, not a link, will do.
    // Without one Qt falls back to a folder of its own choosing, with a warning.
    struct stat st {};
    if (lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != user)
        return;
    if ((st.st_mode & 07777) != 0700 && chmod(path.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", path);
}

}  // namespace dolmir
