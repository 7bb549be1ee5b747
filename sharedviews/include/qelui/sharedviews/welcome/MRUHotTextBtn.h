#pragma once

#include <qelui/controls/buttons/UI_Button.h>
#include <qelui/drawing/limner/DrawingTypes.h>

namespace qelui::sharedui {

/// A row of the welcome screen's recently used items: a link-like label that reacts, and shows the pointing hand,
/// only over its text.
class QELUI_API MRUHotTextBtn : public controls::UI_Button {
public:
    /// An empty row; the welcome screen gives it its value, label and truncation.
    MRUHotTextBtn();
    ~MRUHotTextBtn() override;

    /// What the welcome screen reports when the row is chosen.
    const UTF16String& GetValue() const { return mValue; }
    /// Stored as given; the row shows its label, not its value.
    void SetValue(const UTF16String& value) { mValue = value; }
    /// The text that the row shows.
    const UTF16String& GetLabel() const { return mLabel; }
    /// Repaints.
    void SetLabel(const UTF16String& label);
    /// How a label too long for the row is shortened; repaints.
    void SetTruncation(limner::TextTruncation truncation);
    /// The label's width at the last draw; 0 before the first, so the row is not hot until then.
    float GetTextWidth() const { return mTextWidth; }

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(ui::UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;

private:
    /// Over the drawn label: left and top edges inside, right and bottom outside.
    bool IsOverText(const PointF& point) const;

    UTF16String mValue;
    UTF16String mLabel;
    mutable float mTextWidth = 0;
    limner::TextTruncation mTruncation = limner::TextTruncation::EndEllipsis;
};

using MRUHotTextBtnPtr = boost::intrusive_ptr<MRUHotTextBtn>;

} // namespace qelui::sharedui
