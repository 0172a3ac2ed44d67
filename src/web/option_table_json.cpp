#include "web/option_table_json.h"

#include <cstring>

#include "cli/grix_options.h"
#include "view/view_option_table.h"

namespace {

const char* action_name(OptionAction action) {
    switch (action) {
        case OptionAction::set: return "set";
        case OptionAction::help: return "help";
        case OptionAction::version: return "version";
        case OptionAction::end_of_options: return "end_of_options";
    }
    // Reached only when action holds none of the four values above.
    return "set";
}

void write_text(JsonText* json, const OptionText& text) {
    json->append("{");
    json_key(json, "en");
    json_utf8_or_null(json, text.english);
    json_key(json, "ja");
    if (text.japanese == nullptr) {
        json_null(json);
    } else {
        json_bytes(json, text.japanese);
    }
    json->append("}");
}

// Whether the row, applied to the options grix starts from, leaves them as
// they were: the choice a command line without it makes. The two records
// are copies byte for byte, so that only what the row sets can differ. A
// row that switches others off (--no-header) leaves them as they were too,
// but is no choice of a group.
bool is_default(const GrixOption& row) {
    if (row.action != OptionAction::set || row.set == nullptr || takes_value(row) || row.undoes != nullptr) {
        return false;
    }
    const ConvertOptions before;
    ConvertOptions after;
    std::memcpy(&after, &before, sizeof after);
    if (!row.set(&after, nullptr)) return false;
    return std::memcmp(&before, &after, sizeof after) == 0;
}

// The rows of either program, each row's "default" as is_default says.
template <class Options, class IsDefault>
void write_rows(JsonText* json, std::span<const OptionRow<Options>> rows, IsDefault is_default) {
    json->append("{");
    json_key(json, "options");
    json->append("[");
    std::size_t group = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const OptionRow<Options>& row = rows[i];
        if (!row.or_previous) group = i;
        json_item(json);
        json->append("{");
        json_key(json, "letter");
        if (row.letter == '\0') {
            json_null(json);
        } else {
            json_utf8(json, std::string_view(&row.letter, 1));
        }
        json_key(json, "long");
        json_utf8_or_null(json, row.long_name);
        json_key(json, "action");
        json_utf8(json, action_name(row.action));
        json_key(json, "value");
        if (takes_value(row)) {
            write_text(json, row.value);
        } else {
            json_null(json);
        }
        json_key(json, "usage");
        write_text(json, row.usage);
        json_key(json, "completion");
        json_utf8_or_null(json, row.completion);
        json_key(json, "group");
        json_int(json, static_cast<std::int64_t>(group));
        json_key(json, "conversion");
        json_bool(json, row.scope == OptionScope::conversion);
        json_key(json, "excludes");
        json->append("[");
        for (std::size_t other = 0; other < rows.size(); ++other) {
            if (!row_excludes(row, rows[other])) continue;
            json_item(json);
            json_int(json, static_cast<std::int64_t>(other));
        }
        json->append("]");
        // The rows this one switches off, so that the page can show a
        // line's option undone by its own choice.
        json_key(json, "undoes");
        json->append("[");
        for (std::size_t other = 0; other < rows.size(); ++other) {
            if (!row_undoes(row, rows[other])) continue;
            json_item(json);
            json_int(json, static_cast<std::int64_t>(other));
        }
        json->append("]");
        json_key(json, "default");
        json_bool(json, is_default(row));
        json->append("}");
    }
    json->append("]}");
}

}  // namespace

void write_option_table_json(JsonText* json) { write_rows(json, grix_options(), is_default); }

void write_view_option_table_json(JsonText* json) {
    write_rows(json, view_option_rows(), [](const ViewOption&) { return false; });
}
