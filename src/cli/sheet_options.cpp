#include "cli/sheet_options.h"

#include <cstdio>

#include "common/mode_rules.h"

Status check_sheet_options(const ConvertOptions& options, Diagnosis* diagnosis, char shown[NAME_FIELD]) {
    const SheetGrid& sheet = options.sheet;
    if (sheet.cell_width == 0) {
        // --skip-empty alone is for an animation's frames, which only the
        // file tells; a picture of one frame has nothing to leave out.
        const char* alone = sheet.margin != 0    ? "--sheet-margin"
                            : sheet.spacing != 0 ? "--sheet-spacing"
                                                 : nullptr;
        if (alone == nullptr) return STATUS_OK;
        std::snprintf(shown, NAME_FIELD, "grix");
        diagnose(diagnosis, Fact::option_needs_sheet);
        diagnosis_set_text(diagnosis, alone);
        return STATUS_BAD_OPTION;
    }
    // Every cell is a picture of the mode: one it can never take is known
    // before any file is read.
    if (check_mode_dimensions(options.mode, sheet.cell_width, sheet.cell_height, diagnosis) == STATUS_OK) {
        return STATUS_OK;
    }
    std::snprintf(shown, NAME_FIELD, "grix: --sheet=%ux%u", static_cast<unsigned>(sheet.cell_width),
                  static_cast<unsigned>(sheet.cell_height));
    return STATUS_BAD_OPTION;
}
