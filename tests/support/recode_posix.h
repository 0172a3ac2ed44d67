// Text from one code set to another by the system's own converter (iconv),
// so that tests compare with what a reader sees rather than with a second
// copy of the bytes.
#pragma once

#include <iconv.h>

#include <string>

// False when the system has no such converter or the text is not valid in
// `from`; *out then holds what was converted before the fault.
inline bool recode(const std::string& text, const char* to, const char* from, std::string* out) {
    iconv_t converter = iconv_open(to, from);
    out->clear();
    if (converter == reinterpret_cast<iconv_t>(-1)) return false;
    std::string in = text;
    out->assign(in.size() * 4 + 4, '\0');
    char* in_at = in.data();
    std::size_t in_left = in.size();
    char* out_at = out->data();
    std::size_t out_left = out->size();
    const bool ok = iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    out->resize(out->size() - out_left);
    return ok;
}
