// The examples of docs/hosting.md: a whole program, compiled as it stands.

#include "Context.h"

#include "hosting-1.inc"
