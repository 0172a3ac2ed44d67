#include "output/binary_writer.h"

#include <cstdio>
#include <cstring>

#include "common/path_model.h"
#include "common/limits.h"
#include "common/sheet_layout.h"
#include "common/standard_streams.h"
#include "common/whole_file.h"
#include "output/frame_list.h"
#include "output/output_writers.h"

namespace {

struct KeptFrames {
    const ConvertedImage* image;
};

// The frames kept, one after the other: a sheet on standard output is the
// files its frames would have been, in their order (one picture is one).
bool produce_frames(void* context, const ByteSink& sink) {
    const ConvertedImage& image = *static_cast<const KeptFrames*>(context)->image;
    for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) {
        if (!frame_kept(image, frame)) continue;
        if (!sink.write(sink.context, reinterpret_cast<const char*>(frame_of(image, frame)), frame_bytes(image))) {
            return false;
        }
    }
    return true;
}

Status write_to_standard_output(const ConvertedImage& image, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    KeptFrames frames{&image};
    const Status status = write_standard_output(produce_frames, &frames, diagnosis);
    if (status != STATUS_OK) name_failed_file(failed_path, STANDARD_STREAM_NAME);
    return status;
}

// The most digits a number below LIMITS.sheet_cells has.
constexpr std::size_t kMostDigits = 5;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The extension's dot, or the end: the last "." of the last component.
// Neither "." nor "/" nor a digit is ever the second byte of a double-byte
// character; "_" may be, so the scan goes forward a character at a time.
struct NameParts {
    const char* dot;         // the extension's dot, or the terminator
    const char* underscore;  // the "_" before the digits, or null
};

NameParts parts_of(const char* path) {
    const char* base = path;
    const char* dot = nullptr;
    for (const char* p = path; *p != '\0';) {
        if (*p == '/' || *p == '\\') {
            base = p + 1;
            dot = nullptr;
        } else if (*p == '.') {
            dot = p;
        }
        p += is_lead_byte(static_cast<unsigned char>(*p)) && p[1] != '\0' ? 2 : 1;
    }
    if (dot == nullptr) dot = path + std::strlen(path);
    const char* digits = dot;
    while (digits > base && is_digit(digits[-1])) --digits;
    // The character before the digits must be a "_" of its own, not the
    // second byte of one.
    const char* before = nullptr;
    for (const char* p = base; p < digits;) {
        before = p;
        p += is_lead_byte(static_cast<unsigned char>(*p)) && p + 1 < digits ? 2 : 1;
    }
    const bool underscore = before != nullptr && before + 1 == digits && *before == '_';
    return NameParts{dot, underscore ? before : nullptr};
}

}  // namespace

bool frame_file_path(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]) {
    int digits = 2;
    for (std::uint32_t last = count > 0 ? count - 1 : 0; last >= 100; last /= 10) ++digits;
    PathParts parts = split_path(output_path);
    char number[16];
    std::snprintf(number, sizeof number, "_%0*u", digits, static_cast<unsigned>(frame));
    const std::size_t length = std::strlen(parts.fname);
    if (length + std::strlen(number) >= sizeof parts.fname) return false;
    std::memcpy(parts.fname + length, number, std::strlen(number) + 1);
    return make_path(parts, path);
}

bool frame_file_number(const char* path, std::size_t* stem_length, std::uint32_t* number) {
    const NameParts parts = parts_of(path);
    if (parts.underscore == nullptr) return false;
    const char* digits = parts.underscore + 1;
    const auto count = static_cast<std::size_t>(parts.dot - digits);
    if (count < 2 || count > kMostDigits) return false;
    std::uint32_t value = 0;
    for (const char* p = digits; p < parts.dot; ++p) value = value * 10 + static_cast<std::uint32_t>(*p - '0');
    if (value >= LIMITS.sheet_cells) return false;
    *stem_length = static_cast<std::size_t>(parts.underscore - path);
    *number = value;
    return true;
}

Status write_binary_file(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                         const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    if (writes_standard_output(options)) return write_to_standard_output(image, diagnosis, failed_path);
    const Status status = write_whole_file(output_path, image.bytes.view(), diagnosis, files);
    if (status != STATUS_OK) name_failed_file(failed_path, output_path);
    return status;
}

Status write_frame_files(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                         const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]) {
    if (writes_standard_output(options)) return write_to_standard_output(image, diagnosis, failed_path);
    for (std::uint32_t frame = 0; frame < image.frame_count; ++frame) {
        if (!frame_kept(image, frame)) continue;
        char path[NAME_FIELD];
        if (!frame_file_path(output_path, frame, image.frame_count, path)) {
            diagnose(diagnosis, Fact::output_path_too_long, 0, NAME_FIELD - 1);
            name_failed_file(failed_path, output_path);
            return STATUS_CANNOT_CREATE;
        }
        const Status status = write_whole_file(path, {frame_of(image, frame), frame_bytes(image)}, diagnosis, files);
        if (status != STATUS_OK) {
            name_failed_file(failed_path, path);
            return status;
        }
    }
    // Last, so that a list never names a frame that is not there.
    return write_frame_list(files, output_path, image, options, diagnosis, failed_path);
}
