// replay_run.cpp: dolmir-replay run on a script through a pipe.
#include "replay_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>

namespace dolmir {

std::string replayAt(const std::string& script, const std::string& path) {
    // A file of this process's and call's own: tests run at once may share a folder.
    static std::atomic<int> calls{0};
    const std::string file = path + "." + std::to_string(getpid()) + "." + std::to_string(++calls);
    std::ofstream(file) << script;
    const std::string command = "cd '" DOLMIR_ASSETS_DIR "' && QT_QPA_PLATFORM=offscreen '" +
                                std::string(DOLMIR_REPLAY) + "' '" + file + "'";
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
    EXPECT_EQ(pclose(p), 0) << out;
    return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace dolmir
