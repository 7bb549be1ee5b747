#pragma once

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::sharedui {

/// The welcome screen's row of check boxes, which it lines up from the left, 10 pixels apart, at each size change.
class QELUI_API CheckboxArea : public ui::UI_SubView {
public:
    static constexpr float kFirstX = 20;
    static constexpr float kGap = 10;
    static constexpr float kTop = 16;
    static constexpr float kCheckboxHeight = 19;

    /// An empty row; AddCheckbox fills it.
    CheckboxArea();
    ~CheckboxArea() override;

    /// Makes a shown check box, as wide as its label needs, and puts it after the others.
    controls::UI_CheckboxPtr AddCheckbox(const UTF16String& text, bool checked, const UTF16String& toolTip);

    void UI_SizeChanged(const RectF& bounds) override;
};

using CheckboxAreaPtr = boost::intrusive_ptr<CheckboxArea>;

} // namespace qelui::sharedui
