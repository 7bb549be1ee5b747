#pragma once

#include <qelui/controls/base/UI_ColorChangeSupport.h>
#include <qelui/controls/base/UI_TextControlBase.h>
#include <qelui/controls/buttons/UI_DisclosureTriangleButton.h>
#include <qelui/ui/node/UI_SubView.h>

namespace qelui::controls {

class UI_SectionView;
using UI_SectionViewPtr = boost::intrusive_ptr<UI_SectionView>;

/// A collapsible section: a header with a label and a disclosure triangle over a content view that holds the
/// section's controls. Opening shows the content view and closing hides it; the section keeps its size and tells its
/// callbacks, so that the host resizes it.
///
/// Children, in this order: a view for the host's nodes over the label (hidden at first), the triangle, the content
/// view. Header height, label offset, user openable and draw policy move them at the next size change only.
class QELUI_API UI_SectionView : public ui::UI_SubView, public UI_TextControlBase, public UI_ColorChangeSupport {
public:
    using DrawPolicy = qelcore::utility::Flags<unsigned char>;
    using OpenedStateChangedFunction = SharedFunction<void(UI_SectionViewPtr)>;

    static constexpr float kDefaultHeaderHeight = 18;
    /// No border and no content fill.
    static constexpr DrawPolicy kNoBorder{1};
    /// No header fill, and the label in the theme's text colour.
    static constexpr DrawPolicy kNoHeaderFill{2};
    /// The content view reaches the section's edges.
    static constexpr DrawPolicy kContentNotInset{4};

    /// A section with that label, opened or closed, that the user may open.
    explicit UI_SectionView(const UTF16String& label = {}, bool opened = true);
    ~UI_SectionView() override;

    /// Writes the header's label into `label`.
    void GetLabel(UTF16String& label) const { label = mLabel; }
    /// Repaints.
    void SetLabel(const UTF16String& label);
    void SetLabelText(const UTF16String& text) override { SetLabel(text); }
    UTF16String GetLabelText() const override { return mLabel; }
    RectF GetLabelTextRect() const override;

    /// In pixels; 18 by default.
    float GetHeaderHeight() const { return mHeaderHeight; }
    /// Repaints; the children move at the next size change.
    void SetHeaderHeight(float height);
    /// How far the label is moved right from where it starts, in pixels; 0 by default.
    float GetLabelOffsetX() const { return mLabelOffsetX; }
    /// Takes effect at the next size change.
    void SetLabelOffsetX(float offset) { mLabelOffsetX = offset; }

    /// Whether the content view shows.
    bool GetOpened() const { return mOpened; }
    /// Turns the triangle too; the same state changes nothing.
    void SetOpened(bool opened);
    /// Adds a function called with the section after each change of its opened state.
    void AddOpenedStateChangedCallback(const OpenedStateChangedFunction& function) { mOpenedChanged.Add(function); }

    /// Whether the user may open and close it: the triangle shows.
    bool GetUserOpenable() const { return mUserOpenable; }
    /// Shows or hides the triangle; the label moves at the next size change.
    void SetUserOpenable(bool openable);
    /// Whether the view for the host's nodes over the label shows.
    bool IsCustomLabelViewShown() const { return mCustomLabelViewShown; }
    /// Shows or hides the view for the host's nodes over the label.
    void SetShowCustomLabelView(bool show);

    /// Whether the border and the header fill are drawn; setting it sets the whole draw policy.
    bool GetShowBorder() const { return !mDrawPolicy.Test(kNoBorder | kNoHeaderFill); }
    /// Sets the draw policy to all or nothing of border and header fill.
    void SetShowBorder(bool show) { SetDrawPolicy(show ? DrawPolicy() : kNoBorder | kNoHeaderFill); }
    /// The kNoBorder, kNoHeaderFill and kContentNotInset bits.
    DrawPolicy GetDrawPolicy() const { return mDrawPolicy; }
    /// Repaints when it changes.
    void SetDrawPolicy(DrawPolicy policy);
    /// Whether the header is filled with a gradient rather than flat; off by default.
    bool GetDrawGradientHeader() const { return mDrawGradientHeader; }
    /// Repaints.
    void SetDrawGradientHeader(bool gradient);
    /// Fills the content area of an opened section with a border; not drawn while its alpha is 0, as at first.
    const limner::ColorRGBA& GetContentFillColor() const { return mContentFill; }
    /// Takes effect at the next paint.
    void SetContentFillColor(const limner::ColorRGBA& color) { mContentFill = color; }

    /// The view that holds the section's controls; the section owns it.
    ui::UI_SubViewPtr GetContentView() const { return mContentView; }
    /// The view over the label for the host's nodes; the section owns it.
    ui::UI_SubViewPtr GetCustomLabelView() const { return mCustomLabelView; }

    /// Whether the triangle takes the keyboard focus by Tab.
    void SetDisclosureTriangleWantsFocus(bool wants);
    /// Gives the triangle the keyboard focus.
    void GiveKeyboardFocusToDisclosureTriangle(ui::FocusChangeReason reason);

    void UI_Draw(limner::Limner* limner) const override;
    /// Also for the content view.
    void UI_SetLayoutsChildren(bool layoutsChildren) override;
    void UI_SetSubViewLayoutFlags(qelcore::utility::Flags<unsigned char> flags) override;

protected:
    /// Stores the state, shows or hides the content view, repaints and tells the callbacks.
    virtual void DoSetOpened(bool opened);
    /// As SetOpened, but leaves the triangle alone.
    void SetOpenedFromUserChange(bool opened);
    /// Calls the opened-state callbacks with the section.
    void NotifyOfOpenedStateChanged();
    /// Follows the triangle: opens or closes the section when its down state differs.
    void DisclosureButtonChanged(UI_InteractiveControlChangedMessage* message);

    void UI_SizeChanged(const RectF& bounds) override;
    /// Places the header, the triangle, the label view and the content view in `bounds`.
    void UpdateSize(const RectF& bounds);

private:
    /// Where the label and the custom label view start.
    float GetLabelStart() const;

    ui::UI_SubViewPtr mContentView;
    ui::UI_SubViewPtr mCustomLabelView;
    boost::intrusive_ptr<UI_DisclosureTriangleButton> mDisclosureButton;
    bool mOpened;
    bool mUserOpenable = true;
    UTF16String mLabel;
    float mHeaderHeight = kDefaultHeaderHeight;
    float mLabelOffsetX = 0;
    bool mCustomLabelViewShown = false;
    limner::ColorRGBA mContentFill{0.5f, 0.5f, 0.5f, 0};
    DrawPolicy mDrawPolicy;
    SharedFunctions<void(UI_SectionViewPtr)> mOpenedChanged;
    bool mDrawGradientHeader = false;
    HeldFunctions mButtonListener;
};

/// Gives `path` a new path of the rectangle with its two top corners rounded; a radius of 0 or less rounds none.
QELUI_API void GetTopRoundedRectPath(const limner::SupplierInterface* supplier, const RectF& rect, float radius,
                                     limner::PathP* path);

} // namespace qelui::controls
