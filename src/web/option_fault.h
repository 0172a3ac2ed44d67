// Which option of a command line grix refuses before it reads any picture,
// so that the page can mark that option's field with grix's own line in
// place of putting grix's whole usage on every picture: the same checks,
// in the same order, as grix's main makes (the options as read, then what
// they make together, then the sheet's cells against the mode).
#pragma once

#include "common/diagnosis.h"
#include "common/name_field.h"
#include "common/status.h"

struct OptionFault {
    Status status = Status::ok;
    // The spelling of the option's row ("--sheet", "-c"), as the page's
    // controls are keyed; empty when no one option is at fault.
    char spelling[NAME_FIELD] = {};
    // The line grix prints for it: its path and facts (diagnostic_line.h).
    char shown[NAME_FIELD] = {};
    Diagnosis diagnosis;
};

// argv: grix's whole command line, an input's name among it. Status::ok
// when grix would go on to read the input.
OptionFault find_option_fault(int argc, char** argv);
