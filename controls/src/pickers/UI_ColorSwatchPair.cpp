/*
 * Shows two overlapping colour swatches with a swap button and a defaults button, four child
 * controls that the constructor creates, adds and shows. Two flags steer the rest: mSmallMode
 * picks one of two fixed layouts, and mInvertDefaults exchanges the two default colours together
 * with the picture on the defaults button.
 */
#include <qelui/controls/pickers/UI_ColorSwatchPair.h>

#include <qelui/controls/base/ControlServices.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

struct PairLayout {
    RectF firstSwatch, secondSwatch, swapButton, defaultsButton;
    PointF recommendedSize;
};

// Rectangles are x, y, width, height. The first swatch covers 2 to 30 across and 1 to 29 down, the
// second 15 to 43 and 14 to 42, so they share a square of 15 by 15.
constexpr PairLayout kNormalLayout{{2, 1, 28, 28}, {15, 14, 28, 28}, {30, 0, 14, 14}, {0, 30, 12, 12}, {45, 45}};
// Here both buttons sit above the swatches, which start at 14, where the swap button ends.
constexpr PairLayout kSmallLayout{{2, 14, 22, 22}, {14, 25, 22, 22}, {20, 0, 14, 14}, {0, 0, 12, 12}, {35, 50}};

constexpr long kToolTipWidth = 400;

constexpr char kSwapPicture[] = "SP_FBColorSwapper_Xs_N";
constexpr char kDefaultsPicture[] = "SP_FBColorDefault_Xs_N";
constexpr char kInvertedDefaultsPicture[] = "SP_FBColorDefaultRev_Xs_N";

} // namespace

UI_ColorSwatchPair::UI_ColorSwatchPair()
    : mFirstSwatch(MakeRef<UI_Swatch>()),
      mSecondSwatch(MakeRef<UI_Swatch>()),
      mSwapButton(MakeRef<UI_PictureButton>()),
      mDefaultsButton(MakeRef<UI_PictureButton>())
{
    // The first swatch is added after the second, so it is drawn over it and hit first where they overlap.
    for (const UI_NodePtr& child :
         {UI_NodePtr(mSecondSwatch), UI_NodePtr(mFirstSwatch), UI_NodePtr(mSwapButton), UI_NodePtr(mDefaultsButton)}) {
        ChildPushBack(child);
        child->UI_Show(true);
    }
    for (UI_Swatch* swatch : {mFirstSwatch.get(), mSecondSwatch.get()}) {
        swatch->SetDisplayBorder(true);
        swatch->SetDisplayInset(true);
    }
    for (UI_PictureButton* button : {mSwapButton.get(), mDefaultsButton.get()})
        button->SetDisplayBorderNever(true);
    // The lambdas capture a bare this, so they must not run once the pair is gone. Each picture is
    // chosen when its button asks for it, not here.
    mSwapButton->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mPictureFunctions, [this](UI_PictureSupplyMessage* message) { GetSwapIcon(message); }));
    mDefaultsButton->SetImageSupplyFunction(HoldListener<UI_PictureSupplyMessage>(
        mPictureFunctions, [this](UI_PictureSupplyMessage* message) { GetDefaultsIcon(message); }));
}

UI_ColorSwatchPair::~UI_ColorSwatchPair() = default;

// The stored defaults stay in place; the flag decides which one each getter returns, so both
// getters must test it alike.
AbstractColorPtr UI_ColorSwatchPair::GetDefaultFirstValue() const
{
    return mInvertDefaults ? mDefaultSecond : mDefaultFirst;
}

AbstractColorPtr UI_ColorSwatchPair::GetDefaultSecondValue() const
{
    return mInvertDefaults ? mDefaultFirst : mDefaultSecond;
}

void UI_ColorSwatchPair::SetFirstTooltip(const UTF16String& text)
{
    mFirstSwatch->UI_SetToolTip(text, kToolTipWidth);
}

void UI_ColorSwatchPair::SetSecondTooltip(const UTF16String& text)
{
    mSecondSwatch->UI_SetToolTip(text, kToolTipWidth);
}

void UI_ColorSwatchPair::SetSwapButtonTooltip(const UTF16String& text)
{
    mSwapButton->UI_SetToolTip(text, kToolTipWidth);
}

void UI_ColorSwatchPair::SetDefaultsButtonTooltip(const UTF16String& text)
{
    mDefaultsButton->UI_SetToolTip(text, kToolTipWidth);
}

void UI_ColorSwatchPair::UI_SetLocalRectF(const RectF& frame)
{
    // Members are still read after the base call, so this has to stay alive until the end.
    const KeepAlive alive(this);
    UI_ControlView::UI_SetLocalRectF(frame);
    // The children keep their fixed sizes whatever the size of the frame.
    const PairLayout& layout = mSmallMode ? kSmallLayout : kNormalLayout;
    mFirstSwatch->UI_SetLocalRectF(layout.firstSwatch);
    mSecondSwatch->UI_SetLocalRectF(layout.secondSwatch);
    mSwapButton->UI_SetLocalRectF(layout.swapButton);
    mDefaultsButton->UI_SetLocalRectF(layout.defaultsButton);
}

PointF UI_ColorSwatchPair::UI_GetRecommendedSize(Limner*) const
{
    return (mSmallMode ? kSmallLayout : kNormalLayout).recommendedSize;
}

void UI_ColorSwatchPair::GetSwapIcon(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(), kSwapPicture));
}

void UI_ColorSwatchPair::GetDefaultsIcon(UI_PictureSupplyMessage* message) const
{
    message->SetImage(GetThemedLibraryImage(message->GetDrawSupplier(),
                                            mInvertDefaults ? kInvertedDefaultsPicture : kDefaultsPicture));
}

} // namespace qelui::controls
