#pragma once

#include <vector>

namespace qelcore::utility {

/// Empties `elements` from the back. Blocks made one after another lie one after another in memory, and a heap that
/// fills freed memory to check it later, as debugging heaps do, may fill the whole free run again each time a block
/// joins the free space in front of it: released first to last, many of them take time that grows with the square of
/// their count. Released last first, each joins the free space behind it.
template <class Element, class Allocator>
void ReleaseLastFirst(std::vector<Element, Allocator>& elements) noexcept
{
    while (!elements.empty())
        elements.pop_back();
}

} // namespace qelcore::utility
