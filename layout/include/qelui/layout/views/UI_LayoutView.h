#pragma once

#include <qelui/ui/node/UI_SubView.h>

namespace qelui::ui {

/// The layout flags of a sub-view, as auto-layout reads them.
inline constexpr Flags<unsigned char> kAutoLayoutEnabled{0x01};
/// Children are taken left to right; clear, top to bottom.
inline constexpr Flags<unsigned char> kAutoLayoutHorizontal{0x02};
/// The view grows by exactly as much as its content, and keeps its margins; clear, it takes its children's extent.
inline constexpr Flags<unsigned char> kAutoLayoutMaintainMargins{0x04};
/// Every child gets the cross size of the largest: the height of the tallest across a row, the width of the widest
/// down a column.
inline constexpr Flags<unsigned char> kAutoLayoutScaleChildren{0x08};

/// Grows every child of `view` that is smaller than its recommended size, moves the siblings that follow it out of its
/// way, and grows `view` to match, down the whole tree of views whose flags enable auto-layout; the rest of a
/// hand-made arrangement stays as it is. A child is never shrunk. `limner` only measures, and must not be null.
/// Does nothing when `view` has auto-layout off.
QELUI_API void AutoLayoutSubView(UI_SubViewPtr view, limner::Limner* limner);

/// A sub-view made for auto-layout, for instance after the texts of a dialog were translated. A new one lays out its
/// children left to right and keeps its margins.
class QELUI_API UI_LayoutView : public UI_SubView {
public:
    /// The layout modes as SetLayoutMode takes them; any value but 0 is vertical.
    static constexpr unsigned long kHorizontalMode = 0;
    static constexpr unsigned long kVerticalMode = 1;

    /// Enabled, horizontal, keeping its margins, not scaling its children.
    UI_LayoutView();
    ~UI_LayoutView() override;

    void UI_Draw(limner::Limner* limner) const override;
    /// Lays out this view and its tree as AutoLayoutSubView does.
    virtual void AutoLayout(limner::Limner* limner);

    /// @name Enabled
    /// Whether auto-layout acts on this view: kAutoLayoutEnabled.
    ///@{
    void SetLayoutEnabled(bool enabled) { SetFlag(kAutoLayoutEnabled, enabled); }
    bool GetLayoutEnabled() const { return UI_GetSubViewLayoutFlags().Test(kAutoLayoutEnabled); }
    ///@}
    /// @name Mode
    /// kHorizontalMode or kVerticalMode: kAutoLayoutHorizontal.
    ///@{
    void SetLayoutMode(unsigned long mode) { SetFlag(kAutoLayoutHorizontal, mode == kHorizontalMode); }
    unsigned long GetLayoutMode() const
    {
        return UI_GetSubViewLayoutFlags().Test(kAutoLayoutHorizontal) ? kHorizontalMode : kVerticalMode;
    }
    ///@}
    /// @name Margins
    /// Whether the view keeps its margins as it grows: kAutoLayoutMaintainMargins.
    ///@{
    void SetMaintainMargins(bool maintain) { SetFlag(kAutoLayoutMaintainMargins, maintain); }
    bool GetMaintainMargins() const { return UI_GetSubViewLayoutFlags().Test(kAutoLayoutMaintainMargins); }
    ///@}
    /// @name Scaling
    /// Whether the children get the cross size of the largest: kAutoLayoutScaleChildren.
    ///@{
    void SetScaleChildren(bool scale) { SetFlag(kAutoLayoutScaleChildren, scale); }
    bool GetScaleChildren() const { return UI_GetSubViewLayoutFlags().Test(kAutoLayoutScaleChildren); }
    ///@}

private:
    /// Writes through UI_SetSubViewLayoutFlags, so that an override sees every change.
    void SetFlag(Flags<unsigned char> flag, bool on);
};

using UI_LayoutViewPtr = boost::intrusive_ptr<UI_LayoutView>;

} // namespace qelui::ui
