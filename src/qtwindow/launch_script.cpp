// launch_script.cpp: the launch's script, in memory and in the game's record.
#include "qtwindow/launch_script.h"

namespace dolmir {

LaunchScriptBuf::int_type LaunchScriptBuf::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    xsputn(&ch, 1);
    return c;
}

std::streamsize LaunchScriptBuf::xsputn(const char* s, std::streamsize n) {
    text_.append(s, static_cast<size_t>(n));
    if (record_ != nullptr)
        record_->write(s, n);
    return n;
}

int LaunchScriptBuf::sync() {
    if (record_ != nullptr)
        record_->flush();
    return 0;
}

}  // namespace dolmir
