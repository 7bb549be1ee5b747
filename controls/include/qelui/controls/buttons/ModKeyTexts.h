#pragma once

#include <qelui/ui/input/ModKeys.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qelui::controls {

/// Texts to choose from by the modifier keys that are held: a button's tooltips or labels.
class ModKeyTexts {
public:
    /// The first text, and any for no keys, also becomes the plain one.
    void Insert(ui::ModKeys modKeys, const UTF16String& text)
    {
        if (modKeys.None() || mTexts.empty())
            mPlainText = text;
        mUsedKeys |= modKeys;
        mTexts.emplace_back(modKeys, text);
    }

    bool IsEmpty() const { return mTexts.empty(); }

    /// The first text for exactly these keys, or else the plain one. Keys that no text names are ignored.
    const UTF16String& Choose(ui::ModKeys modKeys) const
    {
        const auto match = std::ranges::find(mTexts, modKeys & mUsedKeys, &Entry::first);
        return match == mTexts.end() ? mPlainText : match->second;
    }

private:
    using Entry = std::pair<ui::ModKeys, UTF16String>;

    std::vector<Entry> mTexts;
    UTF16String mPlainText;
    ui::ModKeys mUsedKeys;
};

} // namespace qelui::controls
