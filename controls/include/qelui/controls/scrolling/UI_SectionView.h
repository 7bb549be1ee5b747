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

    explicit UI_SectionView(const UTF16String& label = {}, bool opened = true);
    ~UI_SectionView() override;

    void GetLabel(UTF16String& label) const { label = mLabel; }
    void SetLabel(const UTF16String& label);
    void SetLabelText(const UTF16String& text) override { SetLabel(text); }
    UTF16String GetLabelText() const override { return mLabel; }
    RectF GetLabelTextRect() const override;

    float GetHeaderHeight() const { return mHeaderHeight; }
    void SetHeaderHeight(float height);
    float GetLabelOffsetX() const { return mLabelOffsetX; }
    void SetLabelOffsetX(float offset) { mLabelOffsetX = offset; }

    bool GetOpened() const { return mOpened; }
    /// Turns the triangle too; the same state changes nothing.
    void SetOpened(bool opened);
    void AddOpenedStateChangedCallback(const OpenedStateChangedFunction& function) { mOpenedChanged.Add(function); }

    /// Whether the user may open and close it: the triangle shows.
    bool GetUserOpenable() const { return mUserOpenable; }
    void SetUserOpenable(bool openable);
    bool IsCustomLabelViewShown() const { return mCustomLabelViewShown; }
    void SetShowCustomLabelView(bool show);

    /// Whether the border and the header fill are drawn; setting it sets the whole draw policy.
    bool GetShowBorder() const { return !mDrawPolicy.Test(kNoBorder | kNoHeaderFill); }
    void SetShowBorder(bool show) { SetDrawPolicy(show ? DrawPolicy() : kNoBorder | kNoHeaderFill); }
    DrawPolicy GetDrawPolicy() const { return mDrawPolicy; }
    void SetDrawPolicy(DrawPolicy policy);
    bool GetDrawGradientHeader() const { return mDrawGradientHeader; }
    void SetDrawGradientHeader(bool gradient);
    /// Fills the content area of an opened section with a border; not drawn while its alpha is 0, as at first.
    const limner::ColorRGBA& GetContentFillColor() const { return mContentFill; }
    void SetContentFillColor(const limner::ColorRGBA& color) { mContentFill = color; }

    ui::UI_SubViewPtr GetContentView() const { return mContentView; }
    ui::UI_SubViewPtr GetCustomLabelView() const { return mCustomLabelView; }

    void SetDisclosureTriangleWantsFocus(bool wants);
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
    void NotifyOfOpenedStateChanged();
    void DisclosureButtonChanged(UI_InteractiveControlChangedMessage* message);

    void UI_SizeChanged(const RectF& bounds) override;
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
