// utf8.h: turning the bytes a player types into valid UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace dolmir {

// Keeps every well-formed UTF-8 sequence and puts U+FFFD in place of each byte that does not
// start one (an overlong form, a surrogate, a code point above U+10FFFF, a stray or cut-off
// byte), as the window toolkit decodes an edit box's text; both windows then hold the same name.
std::string toValidUtf8(std::string_view bytes);

}  // namespace dolmir
