#include "RowLabelMeasure.h"

#include <algorithm>

namespace qelui::controls {

RowLabelMeasure::RowLabelMeasure(ui::UI_Container& home, bool exact) : mHome(home), mExact(exact) {}

RowLabelMeasure::~RowLabelMeasure()
{
    for (const StandIn& standIn : mStandIns) {
        try {
            mHome.ChildRemove(standIn.label);
        } catch (...) {
            // Nothing may leave a destructor; a stand-in that stays is hidden and draws nothing.
        }
    }
}

float RowLabelMeasure::Measure(const UI_StaticText& label)
{
    return mExact ? label.GetTextWidth() : mTables.Measure(label);
}

float RowLabelMeasure::Measure(const UTF16String& text, const UTF16String& style, std::optional<float> customSize)
{
    // Every font measures an empty text as 0 wide, as a label does: most rows have no shortcut text.
    if (text.empty())
        return 0;
    auto found = std::ranges::find_if(
        mStandIns, [&](const StandIn& standIn) { return standIn.style == style && standIn.customSize == customSize; });
    if (found == mStandIns.end()) {
        const auto label = MakeRef<UI_StaticText>();
        label->UI_Show(false);
        if (!style.empty())
            label->SetFontStyleName(style);
        if (customSize)
            label->SetCustomFontSize(*customSize);
        mHome.ChildPushBack(label);
        mStandIns.push_back({style, customSize, label});
        found = std::prev(mStandIns.end());
    }
    found->label->SetValue(text);
    return Measure(*found->label);
}

} // namespace qelui::controls
