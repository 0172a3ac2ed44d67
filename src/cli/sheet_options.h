// What the command line asks of a sprite sheet, judged once every option is
// read: cells the mode can take, and the sheet's options only with a sheet.
#pragma once

#include "common/convert_options.h"
#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"

// STATUS_OK, or STATUS_BAD_OPTION with the facts in *diagnosis and what the
// line names in shown ("grix: --sheet=10x16").
Status check_sheet_options(const ConvertOptions& options, Diagnosis* diagnosis, char shown[NAME_FIELD]);
