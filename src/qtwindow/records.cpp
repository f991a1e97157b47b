// records.cpp: making a game's record, and saying why when it cannot be made.
#include "qtwindow/records.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qtwindow/old_records.h"
#include "qtwindow/record_names.h"
#include "qtwindow/records_folder.h"

namespace dolmir {

namespace {
std::string reason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "нет прав на запись";
        case EROFS:
            return "диск только для чтения";
        case ENOSPC:
            return "на диске нет места";
        case EDQUOT:
            return "превышена квота диска";
        case EFBIG:
            return "превышен допустимый размер файла";
        case ENOTDIR:
            return "это не папка";
        case ENOENT:
            return "нет такой папки";
        case ENAMETOOLONG:
            return "слишком длинный путь";
        case EEXIST:
            return "все имена на это время уже заняты";
        case EWOULDBLOCK:
            return "файл занят другой программой";
        case EIO:
            return "ошибка ввода-вывода";
        default:
            return std::strerror(error);
    }
}

StartedRecord notStarted(const FileFault& fault) {
    return {nullptr, notRecorded(fault.path, fault.error)};
}

// A file this game made but cannot use goes again, so as not to be taken for a record.
StartedRecord abandon(std::unique_ptr<RecordFile> file, int error) {
    const FileFault fault{file->path(), error};
    ::unlink(fault.path.c_str());
    return notStarted(fault);
}
}  // namespace

std::string notRecorded(const std::string& path, int error) {
    return "Игра не записывается: " + path + ": " + reason(error);
}

bool RecordFile::nameFor(const std::array<std::string, 2>& nicknames) {
    const size_t slash = path_.rfind('/');
    const std::string path = path_.substr(0, slash + 1) + recordName(start_, copy_, &nicknames);
    if (path == path_)
        return true;
    // A link, then the old name goes: never over another file of that name.
    if (::link(path_.c_str(), path.c_str()) != 0)
        return false;
    ::unlink(path_.c_str());
    path_ = path;
    return true;
}

StartedRecord startRecord(const std::string& folder, const QDateTime& start,
                          const std::string& firstLine, int keep,
                          const std::array<std::string, 2>* nicknames) {
    if (const auto fault = makeFolders(folder))
        return notStarted(*fault);
    removeOldRecords(folder, keep - 1);
    for (int copy = 1; copy <= kLastRecordCopy; ++copy) {
        const std::string path = folder + "/" + recordName(start, copy, nicknames);
        // A new file only: never another game's record begun in the same millisecond, nor
        // whatever a link of that name points to.
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return notStarted({path, errno});
        auto file = std::make_unique<RecordFile>(path, fd, start, copy);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            return abandon(std::move(file), errno);
        file->stream() << firstLine << std::flush;
        if (const int error = file->error())
            return abandon(std::move(file), error);
        return {std::move(file), {}};
    }
    return notStarted({folder + "/" + recordName(start, 1, nicknames), EEXIST});
}

}  // namespace dolmir
