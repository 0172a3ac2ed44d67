// grix-view's own statuses (16 to 19) are in the one enumeration beside
// those it shares with grix.
#pragma once

#include "common/status.h"
