#include "cli/settings_file.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "cli/grix_options.h"
#include "cli/option_problem_line.h"
#include "cli/sheet_options.h"
#include "common/diagnostic_line.h"
#include "common/limits.h"
#include "common/path_model.h"
#include "common/whole_file.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// One character of a path or pattern: its bytes. No code page has a lead
// byte below 0x80, so that ASCII, the most of any path, asks nothing of
// the platform.
std::size_t char_length(const char* p) {
    const unsigned char byte = static_cast<unsigned char>(*p);
    return byte >= 0x80 && is_lead_byte(byte) && p[1] != '\0' ? 2 : 1;
}
bool is_separator(char c) { return c == '/' || c == '\\'; }

Status fault(SettingsProblem* problem, SettingsFault kind, int line, std::size_t word = 0) {
    *problem = SettingsProblem{};
    problem->fault = kind;
    problem->line = line;
    problem->word = word;
    return kind == SettingsFault::no_memory ? Status::no_memory : Status::bad_option;
}

// The words of one line into out, which has room for them: a word ends at
// white space; quotes ('...' as they stand, "..." with \" and \\) keep
// white space and "#" in it; "#" where a word would begin starts a comment.
// Each word gets its terminator in the byte its end left (the blank, the
// line feed, a quote taken out), the last of the file in the byte the
// caller keeps beyond the text.
struct Tokenizer {
    char* out;
    std::size_t used = 0;
};

enum class LineRead { done, quote_unclosed, no_memory };

// The bytes a run of a word's plain bytes stops at: white space, quotes,
// and what may stand at a line's end.
struct StopTable {
    bool stops[256] = {};
    constexpr StopTable() {
        for (const char c : {' ', '\t', '\'', '"', '\n', '\r', '\0'}) stops[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool operator[](unsigned char c) const { return stops[c]; }
};
constexpr StopTable kStops;

LineRead read_words(const char* begin, const char* end, Tokenizer* t, GrowingArray<char*>* words,
                    bool* first_quoted) {
    const char* p = begin;
    char* out = t->out + t->used;
    bool first = true;
    LineRead result = LineRead::done;
    while (true) {
        while (p < end && is_blank(*p)) ++p;
        if (p == end || *p == '#') break;
        char* word = out;
        bool quoted = false;
        while (p < end && !is_blank(*p)) {
            // A run of plain bytes at once, moved where the words stand:
            // the byte at the line's end stops it (its line feed, CR, or
            // the spare byte), so that only the stops are compared.
            const char* run = p;
            while (!kStops[static_cast<unsigned char>(*p)]) ++p;
            const std::size_t length = static_cast<std::size_t>(p - run);
            if (out != run) std::memmove(out, run, length);
            out += length;
            if (p == end || is_blank(*p)) break;
            const char c = *p++;
            if (c != '\'' && c != '"') {
                *out++ = c;  // a CR inside the line is a byte of its word
                continue;
            }
            quoted = true;
            while (p < end && *p != c) {
                if (c == '"' && *p == '\\' && p + 1 < end && (p[1] == '"' || p[1] == '\\')) ++p;
                *out++ = *p++;
            }
            if (p == end) {
                result = LineRead::quote_unclosed;
                break;
            }
            ++p;
        }
        if (result != LineRead::done) break;
        // The blank after the word is passed before its terminator takes
        // its place, since the words are read in place.
        if (p < end) ++p;
        *out++ = '\0';
        if (first) *first_quoted = quoted;
        first = false;
        if (words->push(word) != Status::ok) {
            result = LineRead::no_memory;
            break;
        }
    }
    t->used = static_cast<std::size_t>(out - t->out);
    return result;
}

// A pattern names files below the settings' folder by a relative path:
// none at all, an absolute one, a "." or ".." part, or what reads as an
// option (a line whose pattern was left out) cannot.
bool pattern_is_sound(const char* pattern, bool quoted) {
    if (pattern[0] == '\0' || (!quoted && pattern[0] == '-')) return false;
    if (pattern[0] != '\0' && pattern[1] == ':') return false;  // a drive
    if (is_separator(pattern[0]) && is_separator(pattern[1])) return false;
    const char* part = is_separator(pattern[0]) ? pattern + 1 : pattern;
    if (*part == '\0') return false;
    while (true) {
        const char* stop = part;
        while (*stop != '\0' && !is_separator(*stop)) stop += char_length(stop);
        const std::size_t length = static_cast<std::size_t>(stop - part);
        if (length == 0) return false;
        if ((length == 1 && part[0] == '.') || (length == 2 && part[0] == '.' && part[1] == '.')) return false;
        if (*stop == '\0') return true;
        part = stop + 1;
    }
}

// The options of a line read by the command line's parser, and refused
// where they are no options of one picture.
Status read_line_options(SettingsFile* settings, SettingsLine* line, ConvertOptions* scratch,
                         GivenCommandLine* reading, SettingsProblem* problem) {
    char** argv = settings->words.data() + line->first_word;
    const int argc = static_cast<int>(line->word_count);
    for (int i = 1; i < argc; ++i) {
        // "--" would make every later word a name; it belongs to a command line.
        if (std::strcmp(argv[i], "--") == 0) return fault(problem, SettingsFault::run_option, line->number, static_cast<std::size_t>(i));
    }
    GivenCommandLine& given = *reading;
    const Status status = read_command_line(argc, argv, &given, scratch);
    // An option of the run stands before whatever ended the reading: it is
    // the line's first fault.
    const auto read = given.options.view();
    for (const GivenGrixOption& option : read) {
        if (option.row->scope == OptionScope::run) {
            return fault(problem, SettingsFault::run_option, line->number, static_cast<std::size_t>(option.argument));
        }
    }
    if (status != Status::ok) {
        if (status == Status::no_memory) return fault(problem, SettingsFault::no_memory, line->number);
        fault(problem, SettingsFault::option, line->number, static_cast<std::size_t>(given.problem.argument));
        problem->option = given.problem;
        // A second name is no option either: the line names the first.
        if (given.problem.kind == OptionProblemKind::too_many_names ||
            given.problem.kind == OptionProblemKind::wildcard_with_output) {
            problem->fault = SettingsFault::not_an_option;
        }
        if (problem->fault != SettingsFault::not_an_option) return Status::bad_option;
    }
    if (given.input_name[0] != '\0' || problem->fault == SettingsFault::not_an_option) {
        for (int i = 1; i < argc; ++i) {
            if (argv[i] == given.input_name) return fault(problem, SettingsFault::not_an_option, line->number, static_cast<std::size_t>(i));
        }
        return fault(problem, SettingsFault::not_an_option, line->number, 1);
    }
    line->first_option = settings->options.view().size();
    for (const GivenGrixOption& option : read) {
        if (option.row->long_name != nullptr && std::strcmp(option.row->long_name, "name") == 0) {
            line->names_array = true;
            if (line->wildcard) {
                return fault(problem, SettingsFault::name_with_wildcard, line->number,
                             static_cast<std::size_t>(option.argument));
            }
        }
        if (settings->options.append(option) != Status::ok) return fault(problem, SettingsFault::no_memory, line->number);
    }
    line->option_count = read.size();
    return Status::ok;
}

// The folder of the path, with its separator; empty for none.
void folder_of(const char* path, char (&folder)[NAME_FIELD]) {
    std::size_t end = 0;
    for (std::size_t i = 0; path[i] != '\0';) {
        if (is_separator(path[i])) end = i + 1;
        i += char_length(path + i);
    }
    std::memcpy(folder, path, end);
    folder[end] = '\0';
}


char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool same_char(const char* a, std::size_t la, const char* b, std::size_t lb) {
    if (is_separator(*a) && is_separator(*b)) return true;
    if (la != lb) return false;
    if (la == 1) return fold(*a) == fold(*b);
    return std::memcmp(a, b, la) == 0;
}

// "*" and "?" over the characters of [name, name_end), neither crossing a
// separator; ASCII letters without regard to case.
bool wildcard_match(const char* pattern, const char* name, const char* name_end) {
    const char* star = nullptr;
    const char* star_name = nullptr;
    while (name < name_end) {
        const std::size_t ln = char_length(name);
        if (*pattern == '*') {
            star = ++pattern;
            star_name = name;
            continue;
        }
        if (*pattern != '\0') {
            const std::size_t lp = char_length(pattern);
            if ((*pattern == '?' && !is_separator(*name)) || same_char(pattern, lp, name, ln)) {
                pattern += lp;
                name += ln;
                continue;
            }
        }
        if (star == nullptr || is_separator(*star_name)) return false;
        star_name += char_length(star_name);
        pattern = star;
        name = star_name;
    }
    while (*pattern == '*') ++pattern;
    return *pattern == '\0';
}

// The path without "./" parts, so that "./art/a.png" is "art/a.png" by
// its text; false when it does not fit or goes up a folder.
bool plain_path(const char* path, char (&out)[NAME_FIELD]) {
    std::size_t used = 0;
    const char* p = path;
    if (is_separator(*p)) out[used++] = *p++;
    while (*p != '\0') {
        const char* stop = p;
        while (*stop != '\0' && !is_separator(*stop)) stop += char_length(stop);
        const std::size_t length = static_cast<std::size_t>(stop - p);
        const bool dot = length == 1 && p[0] == '.';
        if (length == 2 && p[0] == '.' && p[1] == '.') return false;
        if (length > 0 && !dot) {
            if (used + length + 2 > NAME_FIELD) return false;
            std::memcpy(out + used, p, length);
            used += length;
            if (*stop != '\0') out[used++] = '/';
        }
        p = *stop == '\0' ? stop : stop + 1;
    }
    out[used] = '\0';
    return true;
}

// The input's path from the settings' folder on, or null when it is not
// below that folder by its text.
const char* relative_path(const char (&folder)[NAME_FIELD], const char (&input)[NAME_FIELD]) {
    const char* f = folder;
    const char* p = input;
    while (*f != '\0') {
        if (*p == '\0') return nullptr;
        const std::size_t lf = char_length(f);
        const std::size_t lp = char_length(p);
        if (!same_char(f, lf, p, lp)) return nullptr;
        f += lf;
        p += lp;
    }
    return p;
}

// The file's path and folder, over whatever *settings held.
bool take_path(const char* path, SettingsFile* settings, SettingsProblem* problem) {
    *settings = SettingsFile{};
    if (std::strlen(path) >= sizeof settings->path) {
        fault(problem, SettingsFault::cannot_read, 0);
        diagnose(&problem->diagnosis, Fact::input_path_too_long, static_cast<std::int64_t>(std::strlen(path)),
                 NAME_FIELD - 1);
        std::memcpy(settings->path, path, sizeof settings->path - 1);
        return false;
    }
    std::memcpy(settings->path, path, std::strlen(path) + 1);
    folder_of(path, settings->folder);
    return true;
}

}  // namespace

namespace {

// The file's lines read in place from *held, which holds its size bytes
// and one more, and which the settings keep: every word fits where its
// bytes stood, with its terminator where the blank after it stood (the
// spare byte for the last word of the file).
Status parse_held_text(Buffer* held, std::size_t size, SettingsFile* settings, SettingsProblem* problem) {
    settings->text = std::move(*held);
    // A line of a pattern and two options at least: room for the words of
    // a usual file, grown past it.
    std::size_t newlines = 0;
    const unsigned char* const held_end = settings->text.bytes() + size;
    for (const unsigned char* p = settings->text.bytes();
         (p = static_cast<const unsigned char*>(std::memchr(p, '\n', static_cast<std::size_t>(held_end - p)))) != nullptr;
         ++p) {
        ++newlines;
    }
    if (settings->lines.reserve(newlines + 1) != Status::ok || settings->words.reserve(3 * (newlines + 1)) != Status::ok) {
        return fault(problem, SettingsFault::no_memory, 0);
    }
    char* text = reinterpret_cast<char*>(settings->text.bytes());
    Tokenizer tokenizer{text};
    const char* end = text + size;
    int number = 0;
    // The record the lines' values are tried on, and the list each is read
    // into, one for all of them.
    ConvertOptions scratch;
    GivenCommandLine reading;
    for (const char* begin = text; begin < end;) {
        ++number;
        const char* stop = static_cast<const char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        if (stop == nullptr) stop = end;
        const char* next = stop < end ? stop + 1 : end;
        if (stop > begin && stop[-1] == '\r') --stop;
        const std::size_t length = static_cast<std::size_t>(stop - begin);
        if (length > LIMITS.settings_line_bytes) {
            fault(problem, SettingsFault::line_too_long, number);
            problem->bytes = length;
            return Status::bad_option;
        }
        // A NUL would end a word where the line goes on.
        if (std::memchr(begin, '\0', length) != nullptr) return fault(problem, SettingsFault::bad_pattern, number);
        SettingsLine line;
        line.number = number;
        line.first_word = settings->words.size();
        bool quoted = false;
        switch (read_words(begin, stop, &tokenizer, &settings->words, &quoted)) {
            case LineRead::done: break;
            case LineRead::quote_unclosed: return fault(problem, SettingsFault::quote_unclosed, number);
            case LineRead::no_memory: return fault(problem, SettingsFault::no_memory, number);
        }
        line.word_count = settings->words.size() - line.first_word;
        begin = next;
        if (line.word_count == 0) continue;
        const char* pattern = settings->words[line.first_word];
        if (!pattern_is_sound(pattern, quoted) || std::strlen(pattern) >= NAME_FIELD) {
            return fault(problem, SettingsFault::bad_pattern, number);
        }
        line.wildcard = has_wildcard(pattern);
        // The line is kept before it is judged, so that the line of its
        // fault can name its words. The words' array no longer grows for
        // it: its options are read in place.
        if (settings->lines.push(line) != Status::ok) return fault(problem, SettingsFault::no_memory, number);
        const Status status =
            read_line_options(settings, &settings->lines[settings->lines.size() - 1], &scratch, &reading, problem);
        if (status != Status::ok) return status;
    }
    return Status::ok;
}

}  // namespace

Status parse_settings_text(const char* path, std::span<const unsigned char> bytes, SettingsFile* settings,
                           SettingsProblem* problem) {
    *problem = SettingsProblem{};
    if (!take_path(path, settings, problem)) return Status::bad_option;
    if (bytes.size() > LIMITS.settings_bytes) {
        fault(problem, SettingsFault::too_large, 0);
        problem->bytes = bytes.size();
        return Status::bad_option;
    }
    Buffer held;
    if (buffer_obtain(bytes.size() + 1, &held) != Status::ok) return fault(problem, SettingsFault::no_memory, 0);
    if (!bytes.empty()) std::memcpy(held.bytes(), bytes.data(), bytes.size());
    return parse_held_text(&held, bytes.size(), settings, problem);
}

Status read_settings_file(const FileSystem& files, const char* path, SettingsFile* settings,
                          SettingsProblem* problem) {
    *problem = SettingsProblem{};
    if (!take_path(path, settings, problem)) return Status::bad_option;
    OpenedFile file;
    std::uint64_t length = 0;
    if (!file.open(files, path, &length)) {
        fault(problem, SettingsFault::cannot_read, 0);
        diagnose_file_error(&problem->diagnosis, Fact::open_failed, files);
        return Status::bad_option;
    }
    // A file past the bound is refused by its length, never read.
    if (length > LIMITS.settings_bytes) {
        fault(problem, SettingsFault::too_large, 0);
        problem->bytes = length;
        return Status::bad_option;
    }
    // One byte more: the words are read in place (parse_held_text).
    Buffer bytes;
    if (buffer_obtain(static_cast<std::size_t>(length) + 1, &bytes) != Status::ok) {
        return fault(problem, SettingsFault::no_memory, 0);
    }
    std::uint64_t done = 0;
    while (done < length) {
        const std::int64_t got = files.read_at(files.context, file.handle(), done, bytes.bytes() + done,
                                               static_cast<std::size_t>(length - done));
        if (got <= 0) {
            fault(problem, SettingsFault::cannot_read, 0);
            if (got < 0) {
                diagnose_file_error(&problem->diagnosis, Fact::read_failed, files);
            } else {
                diagnose(&problem->diagnosis, Fact::read_short, static_cast<std::int64_t>(done),
                         static_cast<std::int64_t>(length));
            }
            return Status::bad_option;
        }
        done += static_cast<std::uint64_t>(got);
    }
    file.close();
    return parse_held_text(&bytes, static_cast<std::size_t>(length), settings, problem);
}

namespace {

// The input's path from the settings' folder on, in *buffer; null when it
// matches no line at all (standard input, a path outside the folder).
const char* input_below_folder(const SettingsFile& settings, const char* input_path, char (&input)[NAME_FIELD]) {
    if (is_standard_stream(input_path)) return nullptr;
    char folder[NAME_FIELD];
    if (!plain_path(input_path, input) || !plain_path(settings.folder, folder)) return nullptr;
    // plain_path drops the folder's own last separator; it is put back,
    // so that "art" is no prefix of "artwork/".
    const std::size_t folder_length = std::strlen(folder);
    if (folder_length > 0 && !is_separator(folder[folder_length - 1])) {
        if (folder_length + 1 >= sizeof folder) return nullptr;
        folder[folder_length] = '/';
        folder[folder_length + 1] = '\0';
    }
    const char* relative = relative_path(folder, input);
    if (relative == nullptr || *relative == '\0' || is_separator(*relative)) return nullptr;
    return relative;
}

// Whether the line's pattern matches the path below the folder.
bool line_matches_below(const SettingsFile& settings, const SettingsLine& line, const char* relative) {
    const char* pattern = settings.words[line.first_word];
    const char* relative_end = relative + std::strlen(relative);
    bool slash = false;
    for (const char* p = pattern; *p != '\0'; p += char_length(p)) slash = slash || is_separator(*p);
    if (!slash) {
        // The last part, in any folder below.
        const char* name = relative;
        for (const char* p = relative; *p != '\0'; p += char_length(p)) {
            if (is_separator(*p)) name = p + 1;
        }
        return wildcard_match(pattern, name, relative_end);
    }
    if (is_separator(*pattern)) ++pattern;
    return wildcard_match(pattern, relative, relative_end);
}

}  // namespace

bool settings_line_matches(const SettingsFile& settings, const SettingsLine& line, const char* input_path) {
    char input[NAME_FIELD];
    const char* relative = input_below_folder(settings, input_path, input);
    return relative != nullptr && line_matches_below(settings, line, relative);
}

namespace {

// The options of the sources over the defaults: the input's matching
// lines (their indices in matched) up to and including line `upto`, then
// the command line; the names and run options are the command line's.
bool apply_sources(const SettingsRun& run, std::span<const std::size_t> matched, std::size_t upto,
                   ConvertOptions* options) {
    const SettingsFile& settings = *run.settings;
    *options = ConvertOptions{};
    for (const std::size_t i : matched) {
        if (i > upto) break;
        const SettingsLine& line = settings.lines[i];
        const auto given = settings.options.view().subspan(line.first_option, line.option_count);
        OptionProblem ignored;
        if (apply_given_options(given, options, &ignored) != Status::ok) return false;
    }
    OptionProblem ignored;
    if (apply_given_options(run.command_line, options, &ignored) != Status::ok) return false;
    const ConvertOptions& named = *run.command_line_options;
    std::memcpy(options->input_name, named.input_name, sizeof options->input_name);
    std::memcpy(options->output_name, named.output_name, sizeof options->output_name);
    std::memcpy(options->output_dir, named.output_dir, sizeof options->output_dir);
    std::memcpy(options->settings_file, named.settings_file, sizeof options->settings_file);
    options->keep_going = named.keep_going;
    options->quiet = named.quiet;
    return true;
}

// A line's --name is judged by the line, which names one picture: the
// combination is judged on the input's own path, not the pattern it came
// from.
bool options_stand(std::span<const GivenGrixOption> given, const ConvertOptions& options, const char* input_path,
                   OptionProblem* option, Diagnosis* diagnosis, char (&shown)[NAME_FIELD]) {
    ConvertOptions judged = options;
    std::snprintf(judged.input_name, sizeof judged.input_name, "%s", input_path);
    if (check_option_combination(given, judged, option) != Status::ok) return false;
    *option = OptionProblem{};
    return check_sheet_options(options, diagnosis, shown) == Status::ok;
}

}  // namespace

Status settings_input_options(SettingsRun* run, const char* input_path, ConvertOptions* options,
                              SettingsProblem* problem) {
    const SettingsFile& settings = *run->settings;
    const std::size_t input = run->inputs++;
    if (run->first_match.size() < settings.lines.size()) {
        run->first_match.clear();
        for (std::size_t i = 0; i < settings.lines.size(); ++i) {
            if (run->first_match.push(0) != Status::ok) return fault(problem, SettingsFault::no_memory, 0);
        }
    }
    // The lines the input matches, its path below the folder taken once.
    GrowingArray<std::size_t> matched;
    char input_buffer[NAME_FIELD];
    const char* relative = input_below_folder(settings, input_path, input_buffer);
    for (std::size_t i = 0; relative != nullptr && i < settings.lines.size(); ++i) {
        if (!line_matches_below(settings, settings.lines[i], relative)) continue;
        if (matched.push(i) != Status::ok) return fault(problem, SettingsFault::no_memory, 0);
    }
    const std::span<const std::size_t> lines(matched.data(), matched.size());
    for (const std::size_t i : lines) {
        const SettingsLine& line = settings.lines[i];
        if (!line.names_array) continue;
        if (run->first_match[i] != 0) {
            fault(problem, SettingsFault::name_matches_many, line.number);
            std::snprintf(problem->input, sizeof problem->input, "%s", input_path);
            return Status::bad_option;
        }
        run->first_match[i] = input + 1;
    }
    // --name on the command line beside a pattern is the command line's
    // fault whatever the lines say.
    const ConvertOptions& named = *run->command_line_options;
    if (named.array_name[0] != '\0' && has_wildcard(named.input_name)) {
        fault(problem, SettingsFault::combination, 0);
        problem->option.kind = OptionProblemKind::name_with_wildcard;
        return Status::bad_option;
    }
    if (!apply_sources(*run, lines, SIZE_MAX, options)) {
        return fault(problem, SettingsFault::no_memory, 0);
    }
    OptionProblem option;
    Diagnosis diagnosis;
    char shown[NAME_FIELD];
    if (options_stand(run->command_line, *options, input_path, &option, &diagnosis, shown)) return Status::ok;
    // Whose fault: the command line's when it cannot stand alone, else the
    // first line after which the input's options no longer stand.
    ConvertOptions alone;
    apply_sources(*run, {}, 0, &alone);
    OptionProblem alone_option;
    Diagnosis alone_diagnosis;
    if (!options_stand(run->command_line, alone, input_path, &alone_option, &alone_diagnosis, shown)) {
        fault(problem, SettingsFault::combination, 0);
        problem->option = alone_option;
        problem->diagnosis = alone_diagnosis;
        std::snprintf(problem->input, sizeof problem->input, "%s", input_path);
        std::memcpy(problem->shown, shown, sizeof shown);
        return Status::bad_option;
    }
    for (const std::size_t i : lines) {
        const SettingsLine& line = settings.lines[i];
        ConvertOptions upto;
        apply_sources(*run, lines, i, &upto);
        const auto given = settings.options.view().subspan(line.first_option, line.option_count);
        OptionProblem line_option;
        Diagnosis line_diagnosis;
        if (options_stand(given, upto, input_path, &line_option, &line_diagnosis, shown)) continue;
        fault(problem, SettingsFault::combination, line.number);
        problem->option = line_option;
        problem->diagnosis = line_diagnosis;
        std::snprintf(problem->input, sizeof problem->input, "%s", input_path);
        std::memcpy(problem->shown, shown, sizeof shown);
        return Status::bad_option;
    }
    // Unreached: the last line's check is the whole one.
    fault(problem, SettingsFault::combination, 0);
    problem->option = option;
    problem->diagnosis = diagnosis;
    return Status::bad_option;
}

namespace {

// The place the line names and its facts; false for no problem.
bool settings_problem_facts(SettingsFile& settings, const SettingsProblem& problem, char (&where)[2 * NAME_FIELD + 16],
                            Diagnosis* facts) {
    // A sheet's line names the option after grix's name; here after the line.
    const char* after = problem.fault == SettingsFault::combination && std::strncmp(problem.shown, "grix", 4) == 0
                            ? problem.shown + 4
                            : "";
    if (problem.line > 0) {
        std::snprintf(where, sizeof where, "%s:%d%s", settings.path, problem.line, after);
    } else {
        std::snprintf(where, sizeof where, "%s", settings.path);
    }
    const SettingsLine* line = nullptr;
    for (const SettingsLine& candidate : settings.lines) {
        if (candidate.number == problem.line) line = &candidate;
    }
    char** words = line != nullptr ? settings_line_words(settings, *line) : nullptr;
    const char* word = words != nullptr && problem.word < line->word_count ? words[problem.word] : "";
    Diagnosis d;
    switch (problem.fault) {
        case SettingsFault::none: return false;
        case SettingsFault::cannot_read: d = problem.diagnosis; break;
        case SettingsFault::too_large:
            diagnose(&d, Fact::settings_too_large, static_cast<std::int64_t>(problem.bytes),
                     static_cast<std::int64_t>(LIMITS.settings_bytes));
            break;
        case SettingsFault::line_too_long:
            diagnose(&d, Fact::settings_line_too_long, static_cast<std::int64_t>(problem.bytes),
                     static_cast<std::int64_t>(LIMITS.settings_line_bytes));
            break;
        case SettingsFault::quote_unclosed: diagnose(&d, Fact::settings_quote_unclosed); break;
        case SettingsFault::bad_pattern: diagnose(&d, Fact::settings_bad_pattern); break;
        case SettingsFault::run_option:
            diagnose(&d, Fact::settings_run_option);
            diagnosis_set_name(&d, 0, word, std::strcspn(word, "="));
            break;
        case SettingsFault::not_an_option:
            diagnose(&d, Fact::settings_not_an_option);
            diagnosis_set_name(&d, 0, word, std::strlen(word));
            break;
        case SettingsFault::name_with_wildcard: diagnose(&d, Fact::name_with_wildcard); break;
        case SettingsFault::name_matches_many:
            diagnose(&d, Fact::settings_name_matches_many);
            diagnosis_set_name(&d, 0, problem.input, std::strlen(problem.input));
            break;
        case SettingsFault::option:
        case SettingsFault::combination:
            d = problem.option.kind != OptionProblemKind::none && words != nullptr
                    ? option_problem_diagnosis(problem.option, words)
                    : problem.diagnosis;
            break;
        case SettingsFault::no_memory: diagnose(&d, Fact::no_memory, 0); break;
    }
    *facts = d;
    return true;
}

Status status_of(const SettingsProblem& problem) {
    return problem.fault == SettingsFault::no_memory ? Status::no_memory : Status::bad_option;
}

}  // namespace

// The line names the file and its line where grix names itself.
bool format_settings_problem(SettingsFile& settings, const SettingsProblem& problem, MessageLanguage language,
                             const LineSink& sink) {
    char where[2 * NAME_FIELD + 16];
    Diagnosis d;
    if (!settings_problem_facts(settings, problem, where, &d)) return false;
    format_diagnostic(where, status_of(problem), d, language, sink);
    return true;
}

void print_settings_problem(SettingsFile& settings, const SettingsProblem& problem) {
    char where[2 * NAME_FIELD + 16];
    Diagnosis d;
    if (settings_problem_facts(settings, problem, where, &d)) print_diagnostic(where, status_of(problem), d);
}
