#include "view/decode_picture.h"

#include <cstring>

#include "common/file_formats.h"
#include "view/binary_decoder.h"
#include "view/not_grix_output.h"
#include "view/source_decoder.h"
#include "view/view_status.h"

namespace {

Status decode_binary(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                     Picture* out, Diagnosis* diagnosis) {
    switch (kind) {
        case InputKind::pgd: return decode_pgd(bytes, count, out, diagnosis);
        case InputKind::pid: return decode_pid(bytes, count, out, diagnosis);
        case InputKind::psp: return decode_psp(bytes, count, width, out, diagnosis);
        default: return refuse_not_grix_output(bytes, count, diagnosis);
    }
}

}  // namespace

Status decode_picture(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                      Picture* out, Diagnosis* diagnosis) {
    *out = Picture{};
    if (kind == InputKind::unknown) {
        if (count >= PGD_TAG_BYTES && std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) == 0) {
            kind = InputKind::pgd;
        } else if (count >= SOURCE_MARKER_LENGTH && std::memcmp(bytes, SOURCE_MARKER, SOURCE_MARKER_LENGTH) == 0) {
            kind = InputKind::source;
        }
    }
    if (kind != InputKind::source) return decode_binary(bytes, count, kind, width, out, diagnosis);

    InputKind inner = InputKind::unknown;
    Buffer data;
    Status status = decode_source_text(bytes, count, &inner, &data, diagnosis);
    if (status != STATUS_OK) return status;
    // What is wrong with the bytes inside is said of the C text: that is the file the user named.
    status = decode_binary(data.bytes(), data.size(), inner, width, out, diagnosis);
    if (status == STATUS_OK) out->from_source = true;
    return status;
}
