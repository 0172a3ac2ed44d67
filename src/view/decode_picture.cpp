#include "view/decode_picture.h"

#include <cstring>

#include "common/file_formats.h"
#include "view/binary_decoder.h"
#include "view/source_decoder.h"
#include "view/view_status.h"

namespace {

Status decode_binary(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                     Picture* out) {
    switch (kind) {
        case InputKind::pgd: return decode_pgd(bytes, count, out);
        case InputKind::pid: return decode_pid(bytes, count, out);
        case InputKind::psp: return decode_psp(bytes, count, width, out);
        default: return STATUS_NOT_GRIX_FILE;
    }
}

}  // namespace

Status decode_picture(const unsigned char* bytes, std::size_t count, InputKind kind, std::int64_t width,
                      Picture* out) {
    *out = Picture{};
    if (kind == InputKind::unknown) {
        if (count >= PGD_TAG_BYTES && std::memcmp(bytes, PGD_TAG, PGD_TAG_BYTES) == 0) {
            kind = InputKind::pgd;
        } else if (count >= SOURCE_MARKER_LENGTH && std::memcmp(bytes, SOURCE_MARKER, SOURCE_MARKER_LENGTH) == 0) {
            kind = InputKind::source;
        }
    }
    if (kind != InputKind::source) return decode_binary(bytes, count, kind, width, out);

    InputKind inner = InputKind::unknown;
    Buffer data;
    Status status = decode_source_text(bytes, count, &inner, &data);
    if (status != STATUS_OK) return status;
    status = decode_binary(data.bytes(), data.size(), inner, width, out);
    if (status == STATUS_OK) out->from_source = true;
    return status;
}
