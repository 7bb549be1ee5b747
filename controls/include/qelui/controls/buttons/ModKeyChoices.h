#pragma once

#include <qelui/ui/input/ModKeys.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qelui::controls {

/// Values to choose from by the modifier keys that are held: a button's tooltips, labels or pictures.
template <class T>
class ModKeyChoices {
public:
    /// The first value, and any for no keys, also becomes the plain one.
    void Insert(ui::ModKeys modKeys, const T& value)
    {
        if (modKeys.None() || mChoices.empty())
            mPlain = value;
        mUsedKeys |= modKeys;
        mChoices.emplace_back(modKeys, value);
    }

    /// Whether no choice has been added.
    bool IsEmpty() const { return mChoices.empty(); }

    /// The first value for exactly these keys, or else the plain one. Keys that no value names are ignored.
    const T& Choose(ui::ModKeys modKeys) const
    {
        const auto match = std::ranges::find(mChoices, modKeys & mUsedKeys, &Entry::first);
        return match == mChoices.end() ? mPlain : match->second;
    }

private:
    using Entry = std::pair<ui::ModKeys, T>;

    std::vector<Entry> mChoices;
    T mPlain;
    ui::ModKeys mUsedKeys;
};

using ModKeyTexts = ModKeyChoices<UTF16String>;

} // namespace qelui::controls
