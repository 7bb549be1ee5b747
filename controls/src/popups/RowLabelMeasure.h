#pragma once

// How a menu measures the labels of its rows while it sizes them, also of rows that have not made their labels yet.

#include "LetterWidths.h"

#include <qelui/controls/labels/UI_StaticText.h>

#include <optional>
#include <vector>

namespace qelui::controls {

/// The widths of the rows' labels as UI_StaticText::GetTextWidth gives them. A row that has made its labels is measured
/// through them; one that has not, through a hidden label of the same font that stands in for its own, in `home`,
/// which draws in the menu's supplier and theme. The stand-ins leave `home` with this measure.
class RowLabelMeasure {
public:
    /// Through the letter tables, or, when `exact`, by measuring every label.
    RowLabelMeasure(ui::UI_Container& home, bool exact);
    ~RowLabelMeasure();
    RowLabelMeasure(const RowLabelMeasure&) = delete;
    RowLabelMeasure& operator=(const RowLabelMeasure&) = delete;

    /// What `label.GetTextWidth()` answers.
    float Measure(const UI_StaticText& label);
    /// What a label of the row's would answer for `text` in the style `style`, with `customSize` points when set.
    float Measure(const UTF16String& text, const UTF16String& style, std::optional<float> customSize);
    /// Whether a table may have answered a width wrongly: the widths that it gave are to be measured again.
    bool MayHaveMisled() const { return !mExact && mTables.MayHaveMisled(); }

private:
    struct StandIn {
        UTF16String style;
        std::optional<float> customSize;
        boost::intrusive_ptr<UI_StaticText> label;
    };

    ui::UI_Container& mHome;
    bool mExact;
    LabelWidthTables mTables;
    std::vector<StandIn> mStandIns;
};

} // namespace qelui::controls
