// The examples of the README: a whole program, compiled as it stands.

#include "Context.h"

#include "readme-1.inc"
