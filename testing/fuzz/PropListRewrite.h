#pragma once

// Damage of the kind that keeps a property list well formed, so that it reaches what reads the list's values.

#include <random>
#include <string>

namespace qelui::fuzz {

/// The text of a property list with one of its values changed: removed, of another type, at a limit of its type (NaN,
/// infinity, the largest and smallest integers), or a long array. A text that is no property list comes back as it
/// was.
std::string RewriteOneValue(const std::string& text, std::mt19937_64& random);

} // namespace qelui::fuzz
