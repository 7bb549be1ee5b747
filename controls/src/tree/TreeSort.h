#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace qelui::controls {

/// Sorts stably, ascending: an element of a later run goes before one of an earlier run only when `less` says so.
template <class T, class Less>
void StableMergeSort(std::vector<T>& items, Less less)
{
    const std::size_t count = items.size();
    std::vector<T> buffer(count);
    for (std::size_t width = 1; width < count; width *= 2) {
        for (std::size_t start = 0; start < count; start += 2 * width) {
            const std::size_t middle = std::min(start + width, count);
            const std::size_t end = std::min(start + 2 * width, count);
            std::merge(items.begin() + start, items.begin() + middle, items.begin() + middle, items.begin() + end,
                       buffer.begin() + start, less);
        }
        items.swap(buffer);
    }
}

} // namespace qelui::controls
