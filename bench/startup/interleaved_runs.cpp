// interleaved_runs.cpp: runs two programs by turns and compares their processor time and memory.
// Each run's figures come from the kernel's own account of the finished child (wait4): user and
// system time to the microsecond, and its peak resident memory. The runs alternate, first,
// second, first, ..., so that a machine that grows busier or quieter weighs on both alike.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
    double cpuMs = 0;   // user + system
    double wallMs = 0;  // from the fork to the child's end
    double peakKiB = 0;
};

double ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

// One run of the program, its output thrown away; exits the runner when the program fails, as a
// program that did not reach its first paint measured nothing.
Run runOnce(const char* program) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0) {
        std::perror("fork");
        std::exit(2);
    }
    if (child == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execl(program, program, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        std::exit(2);
    }
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not end cleanly (status %d)\n", program, status);
        std::exit(2);
    }
    return {ms(usage.ru_utime) + ms(usage.ru_stime),
            std::chrono::duration<double, std::milli>(end - start).count(),
            static_cast<double>(usage.ru_maxrss)};
}

double median(const std::vector<Run>& runs, double Run::*figure) {
    std::vector<double> v;
    for (const Run& r : runs) v.push_back(r.*figure);
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void report(const char* what, const char* format, const std::vector<Run>& first,
            const std::vector<Run>& second, double Run::*figure) {
    const double a = median(first, figure);
    const double b = median(second, figure);
    char bareText[32], gameText[32];
    std::snprintf(bareText, sizeof bareText, format, a);
    std::snprintf(gameText, sizeof gameText, format, b);
    std::printf("%-27s reference %s, game %s (x%.2f)\n", what, bareText, gameText, b / a);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS REFERENCE_PROGRAM GAME_PROGRAM\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Run> bare, game;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(runOnce(argv[2]));
        game.push_back(runOnce(argv[3]));
    }
    std::printf("medians of %d interleaved runs each\n", runs);
    report("processor time (user+sys):", "%.1f ms", bare, game, &Run::cpuMs);
    report("peak memory:", "%.0f KiB", bare, game, &Run::peakKiB);
    report("wall time:", "%.1f ms", bare, game, &Run::wallMs);
    return 0;
}
