#pragma once

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/popups/UI_PathBar.h>

namespace qelui::controls {

class UI_PathAtomButton;
using UI_PathAtomButtonPtr = boost::intrusive_ptr<UI_PathAtomButton>;

/// One element of a path in a path bar: a flat text button that outlines under the pointer, reports each press to the
/// bar's action function, and may carry an arrow of its own in its rightmost 13 pixels, pressed apart from its text.
/// A copy shown in the whole-path popup acts for the atom it was copied from.
class QELUI_API UI_PathAtomButton : public UI_TextButton {
public:
    /// The width of the arrow part at the atom's right end.
    static constexpr float kArrowPartWidth = 13;
    /// How far the text moves left when the atom has an arrow: half the arrow part.
    static constexpr float kArrowTextOffset = -6.5f;

    /// @param bar reports the presses; not kept alive, and null for an atom that is only measured
    UI_PathAtomButton(PathBarActionFunction actionFunction, UI_PathBar* bar, std::uint64_t index,
                      const UTF16String& text, void* data, bool hasPopupArrow, bool downstreamOnLeft);
    /// A copy for the whole-path popup, which keeps its source alive. Null raises the contract error.
    explicit UI_PathAtomButton(const UI_PathAtomButtonPtr& source);
    ~UI_PathAtomButton() override;

    /// The bar that the atom reports to; null for none.
    UI_PathBar* GetBar() const { return mBar; }
    /// Null makes an atom that reports nothing.
    void SetBar(UI_PathBar* bar) { mBar = bar; }
    /// The atom that this copy stands for in the whole-path popup; null for an atom of the bar.
    UI_PathAtomButton* GetSourceAtom() const { return mSourceAtom.get(); }
    /// The index that the atom was given when it was added.
    std::uint64_t GetIndex() const { return mIndex; }
    /// The host's value given with the atom.
    void* GetData() const { return mData; }
    /// Whether the atom has an arrow of its own, for the host's popup.
    bool HasPopupArrow() const { return mHasPopupArrow; }

    /// Set by the bar's downstream dimming; it does not repaint.
    bool IsDimmed() const { return mDimmed; }
    /// See IsDimmed.
    void SetDimmed(bool dimmed) { mDimmed = dimmed; }
    /// The last atom shows its arrow only while under the pointer.
    bool IsLastAtom() const { return mLastAtom; }
    /// See IsLastAtom.
    void SetLastAtom(bool last) { mLastAtom = last; }
    /// Whether the pointer was last seen over the arrow part.
    bool IsOverArrow() const { return mOverArrow; }

    /// The arrow part of a local rectangle.
    static RectF GetArrowPart(const RectF& bounds);

    void UI_Draw(limner::Limner* limner) const override;
    bool UI_DoMouseEvent(UI_Node* target, const ui::MouseEvent& event) override;
    bool UI_DoCursor(UI_Node* target, const PointF& point, Flags<unsigned char> modKeys) override;
    /// Takes every key-down that is no repeat, and closes the bar's popup.
    bool UI_DoKeyboardEvent(UI_Node* target, const ui::KeyboardEvent& event) override;
    UTF16String UI_GetToolTip() const override;
    /// The text button's width, and the font size plus 10 high. Without a surface the text has no width.
    PointF UI_GetRecommendedSize(limner::Limner* limner) const override;

private:
    bool IsHot() const;
    void ReportPress();

    UI_PathBar* mBar;
    PathBarActionFunction mActionFunction;
    bool mDimmed = false;
    bool mHasPopupArrow;
    bool mLastAtom = false;
    bool mOverArrow = false;
    bool mDownstreamOnLeft;
    void* mData;
    std::uint64_t mIndex;
    UI_PathAtomButtonPtr mSourceAtom;
};

/// Paints an atom's face over `rect`: flat unless outlined; pressed also outlines and moves the text by `offset`.
QELUI_API void DrawPathButtonFace(const UI_TextButton& button, limner::Limner* limner, const RectF& rect,
                                  const PointF& offset, bool pressed, bool outline);

} // namespace qelui::controls
