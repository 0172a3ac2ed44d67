/*
 * Writes, as a JSON array, the option words that the matching lines of a settings file hold for
 * one input. The command line is parsed first for the file and the input, then the settings are
 * read. The array is opened only after both succeed, so a failure gives a lone null and not half
 * an array.
 */
#include "web/settings_words.h"

#include "batch/output_naming.h"
#include "cli/options_parser.h"
#include "cli/settings_file.h"
#include "common/path_model.h"

void write_settings_words_json(JsonText* json, int argc, char** argv) {
    ConvertOptions options;
    Request request = Request::convert;
    GivenCommandLine given;
    char input[NAME_FIELD];
    PathParts parts;
    // The order matters: parse_options fills the options the later tests read, and
    // complete_pattern fills the input that has_wildcard looks at.
    if (parse_options(argc, argv, &options, &request, nullptr, &given) != STATUS_OK || request != Request::convert ||
        options.settings_file[0] == '\0' || !complete_pattern(options.input_name, input, &parts) ||
        has_wildcard(input)) {
        json_null(json);
        return;
    }
    SettingsFile settings;
    SettingsProblem problem;
    if (read_settings_file(platform_file_system(), options.settings_file, &settings, &problem) != STATUS_OK) {
        json_null(json);
        return;
    }
    json->append("[");
    for (std::size_t i = 0; i < settings.lines.size(); ++i) {
        const SettingsLine& line = settings.lines.data()[i];
        if (!settings_line_matches(settings, line, input)) continue;
        char** words = settings_line_words(settings, line);
        // The first word is the pattern.
        for (std::size_t word = 1; word < line.word_count; ++word) {
            json_item(json);
            json_utf8(json, words[word]);
        }
    }
    json->append("]");
}
