// records_folder.cpp: the records folder, found and made with the path's own bytes.
#include "qtwindow/records_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace dolmir {

namespace {
std::string homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        return user->pw_dir;
    return {};
}

// A relative data folder would put the records wherever the game was started from.
std::string dataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return data;
    return homeFolder() + "/.local/share";
}
}  // namespace

std::string recordsFolder() {
    std::string folder = dataFolder();
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + "/dolmir/records";
}

std::optional<FileFault> makeFolders(const std::string& path) {
    if (path.empty())
        return FileFault{path, ENOENT};
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        struct stat st;
        if (part.back() == '/') {
            // a doubled slash names the same folder again
        } else if (::stat(part.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode))
                return FileFault{part, ENOTDIR};
        } else if (errno != ENOENT) {
            return FileFault{part, errno};
        } else if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return FileFault{part, errno};
        }
        if (end == std::string::npos)
            return std::nullopt;
    }
}

}  // namespace dolmir
