#pragma once

// What every context of the guide's examples starts from: each public header, as a host that includes what it uses
// has it. Each page's file then gives its examples the names that they assume, declared as a host would have them;
// the host's own functions are declared only, since the examples are compiled and never run.

#include "PublicHeaders.h"
