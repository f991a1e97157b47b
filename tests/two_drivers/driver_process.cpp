// driver_process.cpp: QProcess around dolmir-replay, read line by line.
#include "two_drivers/driver_process.h"

#include <QElapsedTimer>
#include <sstream>

namespace dolmir {

// Runs the replay driver as a child process and turns its output into whole lines for tests to
// wait on or compare. Output is pulled from the pipe only inside waitFor and finish, so lines() is
// complete only once finish has read the rest. The free functions split and filter such output,
// and run a whole script in one go for comparison.
DriverProcess::DriverProcess(const QStringList& arguments) {
    process_.setWorkingDirectory(DOLMIR_ASSETS_DIR);
    process_.start(DOLMIR_REPLAY, arguments);
    process_.waitForStarted();
}

DriverProcess::~DriverProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void DriverProcess::send(const std::string& line) {
    process_.write(QByteArray::fromStdString(line + "\n"));
    // Sent now: no event loop of this process runs while another driver is waited for.
    process_.waitForBytesWritten();
}

void DriverProcess::endScript() {
    process_.closeWriteChannel();
}

void DriverProcess::readLines() {
    partial_ += process_.readAllStandardOutput();
    // A read may stop mid-line: "howm" stays in partial_ until "any\t2\n" arrives, then both
    // become one line.
    for (qsizetype end; (end = partial_.indexOf('\n')) >= 0;) {
        lines_.push_back(partial_.left(end).toStdString());
        partial_.remove(0, end + 1);
    }
}

// looked_ persists between calls, so each search resumes just after the last match and never
// returns the same line twice.
std::string DriverProcess::waitFor(const std::string& prefix, int ms) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        readLines();
        for (; looked_ < lines_.size(); ++looked_) {
            if (lines_[looked_].rfind(prefix, 0) == 0)
                return lines_[looked_++];
        }
        if (clock.elapsed() > ms || process_.state() == QProcess::NotRunning)
            return {};
        // Short waits let the loop recheck the deadline and the process state; output read after
        // an exit is still searched before giving up.
        process_.waitForReadyRead(100);
    }
}

int DriverProcess::finish(int ms) {
    if (!process_.waitForFinished(ms))
        return -1;
    readLines();
    // A crash also gives -1, whatever exit code it left.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

void DriverProcess::kill() {
    process_.kill();
    process_.waitForFinished();
}

std::string DriverProcess::errors() {
    return process_.readAllStandardError().toStdString();
}

std::vector<std::string> ownLines(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const std::string& line : all) {
        if (line.rfind("peer\t", 0) != 0 && line.rfind("listening\t", 0) != 0)
            out.push_back(line);
    }
    return out;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::vector<std::string> playedAlone(const std::string& script) {
    QProcess p;
    p.setWorkingDirectory(DOLMIR_ASSETS_DIR);
    p.start(DOLMIR_REPLAY, {});
    p.write(QByteArray::fromStdString(script));
    // Ends the driver's input; otherwise it would wait for more script until the timeout.
    p.closeWriteChannel();
    p.waitForFinished(120'000);
    return linesOf(p.readAllStandardOutput().toStdString());
}

}  // namespace dolmir
