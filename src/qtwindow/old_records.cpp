// old_records.cpp: finding the game's own records in the folder, and removing the old ones.
#include "qtwindow/old_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "qtwindow/record_names.h"

namespace dolmir {

namespace {
// The order read from a record's name, its text compared before its number, with the name itself.
struct Found {
    std::pair<std::string, int> order;
    std::string name;
};

// Lists the records oldest first. A symbolic link is looked at itself, not its target, so it fails
// the regular-file test and is left out. The directory stays open for the caller.
std::vector<Found> recordsIn(DIR* dir) {
    std::vector<Found> records;
    while (const dirent* entry = ::readdir(dir)) {
        const auto order = recordOrder(entry->d_name);
        struct stat st;
        if (order && ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode)) {
            records.push_back({*order, entry->d_name});
        }
    }
    std::sort(records.begin(), records.end(),
              [](const Found& a, const Found& b) { return a.order < b.order; });
    return records;
}

// The lock is taken before the name goes, so that a game that still writes its record keeps it.
void removeUnlessInUse(int folder, const std::string& name) {
    // The flags make the open fail on a link and not wait on a pipe, should the name have changed
    // since the listing; fstat then checks what was really opened. flock gives up at once if
    // another holder has the lock, and close releases it.
    const int fd =
        ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlinkat(folder, name.c_str(), 0);
    ::close(fd);
}
}  // namespace

// A folder that cannot be opened gives an empty list.
std::vector<std::string> recordsByTime(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        for (const Found& f : recordsIn(dir)) names.push_back(f.name);
        ::closedir(dir);
    }
    return names;
}

void removeOldRecords(const std::string& folder, int keep) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::vector<Found> records = recordsIn(dir);
    // Signed, so that few records give no work: 10 with 3 to keep removes the first 7, while 2
    // with 3 to keep gives -1 and the loop does not run. A negative keep counts as 0.
    const auto old = static_cast<std::ptrdiff_t>(records.size()) - std::max(keep, 0);
    for (std::ptrdiff_t i = 0; i < old; ++i) removeUnlessInUse(::dirfd(dir), records[i].name);
    ::closedir(dir);
}

}  // namespace dolmir
