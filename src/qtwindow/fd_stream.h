// fd_stream.h: an output stream buffer over a file descriptor of its own, written with write(2).
#pragma once

#include <streambuf>

namespace dolmir {

// Buffers what is written and writes it out with write(2) when flushed or full; a failed write
// makes the stream bad, and error() tells why. A record is only ever appended to, so it cannot
// be sought in. The descriptor is closed with the buffer.
class FdStreamBuf : public std::streambuf {
  public:
    explicit FdStreamBuf(int fd);
    ~FdStreamBuf() override;
    FdStreamBuf(const FdStreamBuf&) = delete;
    FdStreamBuf& operator=(const FdStreamBuf&) = delete;

    // The errno of the first write that failed, or 0.
    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool writeOut();
    bool failed(int error);

    int fd_;
    int error_ = 0;
    char buffer_[4096];
};

}  // namespace dolmir
