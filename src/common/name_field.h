// The size of the field every name and path lives in, as the platform sets
// it, for the parts that name no other platform function.
#pragma once

#include "platform/name_field.h"
