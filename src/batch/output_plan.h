// The outputs of a run, worked out before anything is written: every match
// of the pattern, its input and output paths, the file its form is known by
// (the row of output/output_writers.h that a person is told of), every file
// each row of its options writes (the binary file, the C source and its
// header, each frame of a sheet, as many as its header's size makes), and
// the matches one of whose files would replace another input's file or an
// input itself. The batch then refuses those, so that no output is ever
// lost to a later one and no picture is written over. The files are
// reached through the table the run is given (platform/file_system.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "batch/input_options.h"
#include "common/convert_options.h"
#include "common/growing_array.h"
#include "common/path_model.h"
#include "common/status.h"
#include "platform/file_system.h"

// Why a match is not converted.
enum class OutputRefusal : std::uint8_t {
    none,
    clash,         // an earlier match's output is the same file
    is_input,      // its output is another match of the run
    is_its_input,  // its output is the match itself
};

struct PlannedEntry {
    std::size_t name;     // offsets into the plan's text: the match's bare name,
    std::size_t input;    // its input path (kNoText when it does not fit),
    std::size_t output;   // its output path with the mode's extension (kNoText when it does not fit),
    std::size_t written;  // the path its form's files are known by (kNoText when it does not fit)
    OutputRefusal refusal;
    std::size_t other;    // the entry the refusal names (itself for is_its_input)
    std::size_t clashed;  // the file of its own the refusal is about (kNoText for none)
    std::size_t first_file;  // its files: file(first_file) on, file_count of them
    std::size_t file_count;
    // The frames its header makes, when a row writes a file per frame; 0
    // when the header could not be read (the conversion then fails and
    // writes nothing).
    std::uint32_t frames;
    // Its header says it is an animation of several frames: its frames are
    // its outputs (ConvertOptions::animation).
    bool animation = false;
};

// The plan and the text it holds, released when its owner goes.
class OutputPlan {
public:
    static constexpr std::size_t kNoText = SIZE_MAX;

    std::size_t count() const { return entries_.size(); }
    const PlannedEntry& entry(std::size_t i) const { return entries_[i]; }
    // The path of one file an entry writes (offset into the text).
    std::size_t file(std::size_t i) const { return files_[i]; }
    // Null for kNoText.
    const char* text(std::size_t offset) const { return offset == kNoText ? nullptr : text_.data() + offset; }
    // The options the entry is converted under: its own where the run's
    // inputs each have theirs, else the run's.
    const ConvertOptions& options(std::size_t i) const {
        return entry_options_.empty() ? *run_options_ : entry_options_[i];
    }

private:
    friend Status plan_outputs(const FileSystem& files, const ConvertOptions& options, const char* pattern,
                               const PathParts& pattern_parts, OutputPlan* plan, SearchReason* reason,
                               const InputOptions* per_input);
    friend Status plan_standard_input(const ConvertOptions& options, OutputPlan* plan);
    bool add_text(const char* text, std::size_t* offset);
    bool add_entry(const PlannedEntry& entry);
    bool add_paths(const FileSystem* files, const ConvertOptions& options, const PathParts& pattern_parts,
                   const char* name, const char* input_path);
    // One more file of the entry being added: a row asked for it.
    bool add_file(const char* path);
    // A match the search found, for platform/file_system.h's FoundName.
    static bool add_match(void* context, const char* name);

    GrowingArray<char> text_;  // every name, each behind the one before
    GrowingArray<PlannedEntry> entries_;
    GrowingArray<std::size_t> files_;  // every entry's files, each entry's in a row
    const ConvertOptions* run_options_ = nullptr;
    GrowingArray<ConvertOptions> entry_options_;  // one per entry, or none
};

// Searches the pattern among the files and plans each match, in the
// search's order: 0; 6 when the search finds nothing (its reason in
// *reason); 11 when the plan does not fit into memory. Two outputs are one
// file when their names are one by the files' rule of names
// (platform/file_system.h: name_key), or when both exist and are one file;
// an output is an input likewise. Each file every row of the options
// writes is compared, a sheet's frames by the grid its header gives (read
// once, before anything is written); a match whose header cannot be read
// plans no frames, since its conversion fails before writing any. A run
// onto standard output plans no file.
//
// With per_input, each match gets its own options from it, every match's
// before any header is read, and its paths and files are those of its
// options: two inputs whose options differ can clash. A status of
// per_input's other than Status::ok ends the plan with it. The plan keeps
// a pointer to options, which must outlive it.
Status plan_outputs(const FileSystem& files, const ConvertOptions& options, const char* pattern,
                    const PathParts& pattern_parts, OutputPlan* plan, SearchReason* reason,
                    const InputOptions* per_input = nullptr);

// The one entry of a picture from standard input ("-"), which no search
// finds and no output can replace: Status::ok or no_memory. Its files are
// not listed, since no other input is there to be written over.
Status plan_standard_input(const ConvertOptions& options, OutputPlan* plan);
