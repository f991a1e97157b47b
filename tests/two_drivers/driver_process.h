// driver_process.h: a dolmir-replay process fed its script a line at a time, its output read
// as it comes.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace dolmir {

class DriverProcess {
  public:
    // Starts dolmir-replay with `arguments` in the pictures' folder.
    explicit DriverProcess(const QStringList& arguments);
    ~DriverProcess();

    void send(const std::string& line);
    // Closes the script: the driver plays its end.
    void endScript();
    // The next line of output that begins with `prefix`, waiting at most `ms`; the lines
    // before it are kept in lines(). Empty when none came.
    std::string waitFor(const std::string& prefix, int ms = 60'000);
    // Waits for the driver's end; its exit status, or -1 when it did not end.
    int finish(int ms = 60'000);
    void kill();

    // Every line printed so far, and what went to standard error.
    const std::vector<std::string>& lines() const { return lines_; }
    std::string errors();

  private:
    void readLines();

    QProcess process_;
    std::vector<std::string> lines_;
    std::size_t looked_ = 0;
    QByteArray partial_;
};

// The lines of `all` that are not the other side's acts, its comings and goings, or the
// host's listening line.
std::vector<std::string> ownLines(const std::vector<std::string>& all);

std::vector<std::string> linesOf(const std::string& text);
// The hot-seat driver's output for a script.
std::vector<std::string> playedAlone(const std::string& script);

}  // namespace dolmir
