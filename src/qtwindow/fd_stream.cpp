// fd_stream.cpp: writing out on the descriptor itself.
#include "qtwindow/fd_stream.h"

#include <unistd.h>

#include <cerrno>

namespace dolmir {

FdStreamBuf::FdStreamBuf(int fd) : fd_(fd) {
    setp(buffer_, buffer_ + sizeof buffer_);
}

FdStreamBuf::~FdStreamBuf() {
    writeOut();
    ::close(fd_);
}

bool FdStreamBuf::failed(int error) {
    if (error_ == 0)
        error_ = error;
    return false;
}

bool FdStreamBuf::writeOut() {
    const char* from = pbase();
    const char* const end = pptr();
    // What cannot be written is dropped: the stream is bad from then on, and the buffer stays
    // free for whatever the writer tries next.
    setp(buffer_, buffer_ + sizeof buffer_);
    while (from < end) {
        const ssize_t n = ::write(fd_, from, static_cast<size_t>(end - from));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return failed(errno);
        if (n == 0)
            return failed(EIO);
        from += n;
    }
    return true;
}

FdStreamBuf::int_type FdStreamBuf::overflow(int_type c) {
    if (!writeOut())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int FdStreamBuf::sync() {
    return writeOut() ? 0 : -1;
}

}  // namespace dolmir
