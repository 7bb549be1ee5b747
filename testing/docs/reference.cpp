// The examples of docs/reference.md.

#include "Context.h"

namespace qelui::docs {

/// A class whose operations the page groups.
class Dial {
public:
#include "reference-1.inc"
};

} // namespace qelui::docs
