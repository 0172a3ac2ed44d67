// Every file a conversion writes comes from one row of this table: the
// mode's binary file, a sheet's binary frames (a file each), the C source,
// and the C header beside it. A row answers, for one input's output path
// (the path that carries the mode's extension, output_naming's), which
// files it writes: before the picture is read, by its naming rule (a
// sheet's frames as the path their numbers go into), and once the sheet's
// cells are known, each frame by its number; what those files are; and it
// writes them. The run's plan, its checks of options, its warnings and
// lines, grix-view's search for frames and the page ask the rows, so that a
// form of output is one row, its writer and their tests.
//
// When the options' output is "-" the bytes go to standard output instead
// (a sheet's binary frames one after the other), and the output path is the
// one the file would have had, for the names inside a C text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "common/converted_image.h"
#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"
#include "platform/file_system.h"

enum class OutputPart : std::uint8_t {
    binary,  // the mode's file: .pgd, .pid or .psp
    frames,  // a sheet's binary frames, a file each: hero_00.psp, hero_01.psp, ...
    header,  // the C header beside the C source (--header): .h
    source,  // C source, decimal or hexadecimal: .c
};

struct OutputTraits {
    bool text;       // C text with CR LF line ends; otherwise the mode's bytes
    bool per_frame;  // a file for each frame of a sheet, named by its number
    bool pairs;      // with --header a companion is written beside it
    bool companion;  // written only beside a file that pairs, never told of alone
};

struct OutputRow {
    OutputPart part;
    OutputTraits traits;
    // Whether a run of these options writes the row's files.
    bool (*writes)(const ConvertOptions& options);
    // The path the row's files are known by before the picture is read: its
    // one file, or the path a sheet's frames take their numbers into
    // (hero.psp for hero_00.psp, ...; frame_of_named_path matches names
    // against it). False when it does not fit its field.
    bool (*named_path)(const char* output_path, char path[NAME_FIELD]);
    // Of a row per frame, else null: the file of frame `frame` of a sheet of
    // count frames, and the frame number a path of the row's naming carries,
    // with the length of the path in front of it.
    bool (*frame_path)(const char* output_path, std::uint32_t frame, std::uint32_t count, char path[NAME_FIELD]);
    bool (*frame_number)(const char* path, std::size_t* stem_length, std::uint32_t* number);
    // Writes the row's files for the output path among the files:
    // Status::ok, cannot_create or cannot_write, with the reason in
    // *diagnosis and, on failure, the file it is about in failed_path (when
    // not null): a frame, the .c or its .h, "-" for standard output.
    Status (*write)(const FileSystem& files, const char* output_path, const ConvertedImage& image,
                    const ConvertOptions& options, Diagnosis* diagnosis, char failed_path[NAME_FIELD]);
};

// Names path in failed_path, for a row's writer that failed: when the
// caller gave a field and the path fits it.
void name_failed_file(char failed_path[NAME_FIELD], const char* path);

// Every row, in the order their files are written: the header before its C
// source, so that no C source that includes it stands without it.
std::span<const OutputRow> output_rows();

// The row of a part.
const OutputRow& output_row_of(OutputPart part);

// The row of the file the options' form writes, which a person is told of:
// the binary file, a sheet's frames, or the C source; null for a form
// outside the enumeration.
const OutputRow* output_row(const ConvertOptions& options);

// The file of the row for frame `frame` of count: a frame's own, or the
// row's one file. False when it does not fit its field.
bool row_file_path(const OutputRow& row, const char* output_path, std::uint32_t frame, std::uint32_t count,
                   char path[NAME_FIELD]);

// The list a row per frame writes beside its frames (output/frame_list.h:
// hero.psp.frames of hero.psp); false for any other row, or when it does
// not fit its field.
bool row_list_path(const OutputRow& row, const char* output_path, char path[NAME_FIELD]);

// Whether path is one of the frames a row per frame writes for the named
// path (hero_07.psp of hero.psp), and its number; names compared byte for
// byte, so a caller of a case-blind system gives both as name keys.
bool frame_of_named_path(const OutputRow& row, const char* named_path, const char* path, std::uint32_t* number);

// Writes the image by every row the options write, in their order, up to
// the first that fails: Status::ok, cannot_create, cannot_write, or
// bad_option for a form outside the enumeration. failed_path, when given, names the file a failure is of.
Status write_output(const char* output_path, const ConvertedImage& image, const ConvertOptions& options,
                    Diagnosis* diagnosis = nullptr, char failed_path[NAME_FIELD] = nullptr,
                    const FileSystem& files = platform_file_system());
