// grix-view's own statuses (not_grix_file to not_one_sheet) are in the one
// enumeration beside those it shares with grix.
#pragma once

#include "common/status.h"
