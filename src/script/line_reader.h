// line_reader.h: a script read a line at a time, never holding more of a line than the longest
// a script may have; and the same on a thread of its own, for a window that must go on.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <istream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace dolmir {

// The longest script line, without its line end: a longer one is refused before it is held
// whole, so that no script can take the memory a line of any length would.
constexpr std::size_t kMaxLine = std::size_t{1} << 20;

// Stopped: the caller gave up waiting for a line (LineFeed's `idle` said so).
enum class Read { Line, End, TooLong, Failed, Stopped };

// Reads a script line by line, holding no more of a line than kMaxLine bytes and its line end.
class LineReader {
  public:
    explicit LineReader(std::istream& in)
        : in_(in), buffer_(std::make_unique_for_overwrite<char[]>(kBuffer)) {}

    // The next line without its line end ("\n", or "\r\n" in CRLF scripts).
    Read next(std::string& text) {
        in_.getline(buffer_.get(), kBuffer);
        if (in_.bad())
            return Read::Failed;
        const auto got = static_cast<std::size_t>(in_.gcount());
        if (got == 0)
            return Read::End;
        if (in_.fail())
            return Read::TooLong;  // the buffer filled up before the line ended
        std::size_t length = in_.eof() ? got : got - 1;  // the "\n" is counted, not kept
        if (length > 0 && buffer_[length - 1] == '\r')
            --length;
        if (length > kMaxLine)
            return Read::TooLong;
        text.assign(buffer_.get(), length);
        return Read::Line;
    }

  private:
    // Room for the longest line, its "\r" and getline's closing null.
    static constexpr std::streamsize kBuffer = kMaxLine + 2;

    std::istream& in_;
    std::unique_ptr<char[]> buffer_;
};

// Reads the lines on a thread of its own: between two machines the window goes on with the
// other side's acts while the script's next line has not come. `wake` is called from that
// thread when a line has come; `idle` on the caller's while it waits for one, which returns
// false when the caller waits no longer (Read::Stopped).
class LineFeed {
  public:
    LineFeed(std::istream& in, std::function<void()> wake);
    ~LineFeed();
    Read next(std::string& text, const std::function<bool()>& idle);

  private:
    // Lines read ahead at most: a long script is not held whole.
    static constexpr std::size_t kAhead = 64;
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::pair<Read, std::string>> lines;
        bool stop = false;    // the caller wants no more lines
        bool exited = false;  // the thread reads no more
    };
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace dolmir
