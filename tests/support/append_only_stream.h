// append_only_stream.h: a stream that takes writes at its end only, as a pipe or a file opened
// for appending does, and can be made to run out of room.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <ostream>
#include <streambuf>
#include <string>

namespace dolmir {

class AppendOnlyBuf : public std::streambuf {
  public:
    explicit AppendOnlyBuf(std::size_t room = std::numeric_limits<std::size_t>::max())
        : room_(room) {}
    const std::string& text() const { return text_; }
    int seeks = 0;  // how often a writer tried to go back

  protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        if (text_.size() >= room_)
            return traits_type::eof();
        text_ += traits_type::to_char_type(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        const std::size_t fits = std::min(static_cast<std::size_t>(n), room_ - text_.size());
        text_.append(s, fits);
        return static_cast<std::streamsize>(fits);
    }
    pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
        ++seeks;
        return pos_type(off_type(-1));
    }
    pos_type seekpos(pos_type, std::ios_base::openmode) override {
        ++seeks;
        return pos_type(off_type(-1));
    }

  private:
    std::string text_;
    std::size_t room_;
};

struct AppendOnlyStream {
    explicit AppendOnlyStream(std::size_t room = std::numeric_limits<std::size_t>::max())
        : buf(room) {}
    AppendOnlyBuf buf;
    std::ostream out{&buf};
};

}  // namespace dolmir
