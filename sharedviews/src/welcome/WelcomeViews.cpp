/*
 * Builds and paints the parts of the welcome screens: picture backgrounds, groups of command
 * buttons, rows of check boxes and the hot text of recent items. Pictures are loaded at first
 * need, often from within const drawing, and all go through one shared cache. ButtonArea picks
 * each new button's rectangle by the dialog version and hands that version on, and the button
 * later places its icon and label by it, so area and button always follow the same layout. For
 * recent items, painting measures the text, and the mouse and cursor handlers then test points
 * against that stored width.
 */
#include "welcome/WelcomeImageCache.h"

#include <qelui/controls/layouts/UI_ControlLayouts.h>
#include <qelui/controls/text/UI_HotText.h>
#include <qelui/drawing/helpers/ShapeUtils.h>
#include <qelui/drawing/limner/Handles.h>
#include <qelui/drawing/limner/Limner.h>
#include <qelui/drawing/resources/ResourceManager.h>
#include <qelui/sharedviews/welcome/ButtonArea.h>
#include <qelui/sharedviews/welcome/CheckboxArea.h>
#include <qelui/sharedviews/welcome/MRUHotTextBtn.h>
#include <qelui/sharedviews/welcome/PNGDrawingBackground.h>

#include <algorithm>
#include <cmath>

namespace qelui::sharedui {

using namespace limner;

namespace {

constexpr long kToolTipWidth = 400;
constexpr std::size_t kLabelFont = 0;
constexpr float kCornerRadius = 2;
constexpr ColorRGBA kPressedFill{0.88f, 0.88f, 0.85f, 1.0f};
constexpr ColorRGBA kRolloverRing{0.84f, 0.82f, 0.77f, 1.0f};
constexpr float kRolloverRingWidth = 2;
constexpr ColorRGBA kLabelColor{0, 0, 0, 1.0f};
constexpr ColorRGBA kWhite{1.0f, 1.0f, 1.0f, 1.0f};
/// A Columns row: the icon's left margin, the gap between icon and label, and the label's right margin.
constexpr float kRowIconX = 4;
constexpr float kRowLabelGap = 5;
constexpr float kRowLabelRightMargin = 4;
/// The row's frame, 2 pixels at top and bottom, which icon and label are centred within.
constexpr float kRowFrame = 2;
/// What a narrow Columns row adds to its label: icon room and margins.
constexpr float kNarrowRowExtra = 32 + 5;
/// How far a pressed button's icon moves, in each layout.
constexpr float kColumnsPressShift = 1;
constexpr float kTilesPressShift = 2;

// Halves go towards positive infinity: 2.5 becomes 3 and -2.5 becomes -2, where std::round would
// give -3.
float RoundHalfUp(float value)
{
    return std::floor(value + 0.5f);
}

} // namespace

SharedImageCache& WelcomeImageCache()
{
    // Built on the first call and shared by all later ones, so buttons and backgrounds reach the
    // same pictures.
    static SharedImageCache cache;
    return cache;
}

ImageInterfacePtr LoadWelcomeImage(const utility::ResourceManager* resources, const SupplierInterface* supplier,
                                   const UTF16String& name)
{
    // Tested before the cache is touched, so a call made with no supplier does not even construct
    // it.
    if (!resources || !supplier)
        return nullptr;
    return WelcomeImageCache().Acquire()->GetImage(resources, supplier, qelcore::utility::UTF16to8(name),
                                                   ImageFileType::PNG);
}

// Pictures

PNGDrawingBackground::PNGDrawingBackground(const UTF16String& imageName, const utility::ResourceManager* resources)
    : mImageName(imageName), mResources(resources)
{
    UI_SetNodeID("PNGDrawingBackground");
}

PNGDrawingBackground::~PNGDrawingBackground() = default;

// Callable from const methods because it fills only cached state. The first outcome is kept, a
// null picture included, so a missing resource is looked up once and not at each paint. If the
// load throws, mLoaded stays false and the next call tries again.
void PNGDrawingBackground::LoadImage() const
{
    if (mLoaded)
        return;
    mImage = LoadWelcomeImage(mResources, UI_GetDrawSupplier(), mImageName);
    mLoaded = true;
}

// Loads the picture if need be, so the size can be asked for before the first paint. Without a
// picture the result is a default Point32.
Point32 PNGDrawingBackground::GetImageSize() const
{
    LoadImage();
    return mImage ? Point32(mImage->GetWidth(), mImage->GetHeight()) : Point32();
}

void PNGDrawingBackground::UI_Draw(Limner* limner) const
{
    LoadImage();
    // The picture goes down before the base class draws, so whatever that paints lies over it.
    if (mImage)
        limner->GetSurface()->DrawImage(*mImage, PointF(), /*opacity=*/1.0f);
    UI_Node::UI_Draw(limner);
}

// Button groups

ButtonArea::ButtonArea(bool whiteBackground) : mWhiteBackground(whiteBackground)
{
    UI_SetNodeID("ButtonArea");
}

ButtonArea::~ButtonArea() = default;

// Columns stacks rows downwards, one kRowPitch apart; the other version sets tiles side by side.
// The caller gets the button that was added as a child, already shown and placed.
CmdButtonPtr ButtonArea::AddButton(const UTF16String& label, const UTF16String& imageName, std::int32_t actionID,
                                   const utility::ResourceManager* resources, const UTF16String& toolTip,
                                   const WelcomeDlgVersion& version)
{
    const auto button = MakeRef<CmdButton>(label, imageName, actionID, resources, toolTip, version);
    button->UI_Show(true);
    if (version == WelcomeDlgVersion::Columns) {
        float width = kRowWidth;
        // A row keeps the full kRowWidth on a white background or when it has no label; otherwise
        // it fits its label. A label measuring 80.3 gives 80.3 + 37 = 117.3, rounded to 117. With
        // no supplier to measure with, the label counts as 0 and the row is 37 wide.
        if (!mWhiteBackground && !label.empty()) {
            float labelWidth = 0;
            if (const SupplierInterface* supplier = UI_GetDrawSupplier()) {
                const FontP font(supplier, GetThemeFontName(kLabelFont).c_str(), /*style=*/nullptr,
                                 GetThemeFontSize(controls::UI_ControlView::DefaultTextSizeId()));
                labelWidth = font->MeasureStringWidth(label.c_str());
            }
            width = RoundHalfUp(labelWidth + kNarrowRowExtra);
        }
        // The count is read before it is raised, so the first row lies at y = 0 and the third at 2
        // * kRowPitch. The height afterwards covers all rows added so far.
        button->UI_SetLocalRectF({0, float(mButtonCount) * kRowPitch, width, kRowHeight});
        ++mButtonCount;
        mHeight = float(mButtonCount) * kRowPitch;
        mWidth = width + 1;
    } else {
        // mWidth serves as the left edge of the next tile, so it has to be read here before it
        // grows by the tile's width.
        button->UI_SetLocalRectF({mWidth, kTileTop, kTileSize.x, kTileSize.y});
        mWidth += kTileSize.x;
    }
    ChildPushBack(button);
    return button;
}

// Takes out every child and puts width, height and count back to their starting values. Without
// that reset the next AddButton would place its button after the ones now gone.
void ButtonArea::RemoveButtons()
{
    // The beginning is fetched anew each time, so no iterator is used after the removal it was
    // passed to.
    while (ChildBegin() != ChildEnd())
        ChildRemove(ChildBegin());
    mWidth = kInitialWidth;
    mHeight = kInitialHeight;
    mButtonCount = 0;
}

void ButtonArea::UI_Draw(Limner* limner) const
{
    // Painted first, as the fill covers the whole area and would hide anything drawn earlier.
    if (mWhiteBackground)
        limner->GetSurface()->PaintRect(kWhite, UI_GetLocalRectF());
    UI_Node::UI_Draw(limner);
}

// Check boxes

CheckboxArea::CheckboxArea()
{
    UI_SetNodeID("CheckboxArea");
}

CheckboxArea::~CheckboxArea() = default;

// Each new box is put at kFirstX, whatever stands there already. UI_SizeChanged spreads the boxes
// into a row, so the area has to be sized after they are added.
controls::UI_CheckboxPtr CheckboxArea::AddCheckbox(const UTF16String& text, bool checked, const UTF16String& toolTip)
{
    const auto checkbox = MakeRef<controls::UI_Checkbox>();
    checkbox->SetText(text);
    checkbox->SetChecked(checked);
    checkbox->UI_SetToolTip(toolTip, kToolTipWidth);
    checkbox->UI_Show(true);
    float width = 0;
    // The width comes from the layout of the finished box, which is why text and state are set
    // above. Without a supplier it stays 0.
    if (const SupplierInterface* supplier = UI_GetDrawSupplier())
        width = layout::UI_CheckboxLayout(checkbox, PointF(0, kCheckboxHeight), supplier).GetInitialSize().x;
    checkbox->UI_SetLocalRectF({kFirstX, kTop, width, kCheckboxHeight});
    ChildPushBack(checkbox);
    return checkbox;
}

// Sets the boxes side by side in child order, keeping their y, width and height. With boxes 70 and
// 50 wide, the second starts at kFirstX + 70 + kGap and a third 50 + kGap further on. The given
// bounds do not affect the row and are only passed to the base class.
void CheckboxArea::UI_SizeChanged(const RectF& bounds)
{
    float x = kFirstX;
    ForEachChild([&x](UI_Node& child) {
        const RectF frame = child.UI_GetLocalRectF(/*inParent=*/true);
        child.UI_SetLocalRectF({x, frame.y, frame.width, frame.height});
        x += frame.width + kGap;
    });
    UI_SubView::UI_SizeChanged(bounds);
}

// Command buttons

CmdButtonLayout GetCmdButtonLayout(WelcomeDlgVersion version, const RectF& bounds, const PointF& iconSize, float ascent,
                                   float descent, bool down)
{
    CmdButtonLayout layout;
    if (version == WelcomeDlgVersion::Columns) {
        const float shift = down ? kColumnsPressShift : 0;
        // A row 30 high with an icon 16 high gives y = (26 - 16) / 2 + 2 = 7 at rest. Pressed, the
        // icon moves by 1 both ways to (5, 8), while the label stays put.
        layout.icon = {kRowIconX + shift, ((bounds.height - 2 * kRowFrame) - iconSize.y) * 0.5f + kRowFrame + shift};
        // The anchor's y is the baseline, hence the added ascent: with height 30, ascent 11 and
        // descent 3 it is (26 - 14) / 2 + 2 + 11 = 19. An icon 16 wide puts the label at x = 25.
        layout.textAnchor = {iconSize.x + kRowIconX + kRowLabelGap,
                             ((bounds.height - 2 * kRowFrame) - ascent - descent) * 0.5f + kRowFrame + ascent};
        // In bounds 200 wide from x = 0, a label at x = 25 gets 200 - 25 - 4 = 171. A row too
        // narrow for its icon gets 0 instead of a negative width.
        layout.textWidth = std::max(0.0f, bounds.x + bounds.width - layout.textAnchor.x - kRowLabelRightMargin);
    } else {
        // The icon stands centred over the label; a picture as wide as the tile starts at its left edge.
        const float shift = down ? kTilesPressShift : 0;
        // A tile 100 wide with an icon 32 wide puts it at (34, 0), and at (36, 2) when pressed.
        layout.icon = {(bounds.width - iconSize.x) * 0.5f + bounds.x + shift, shift};
        // The x is the tile's middle, to go with centred text. With height 90, ascent 11 and
        // descent 3 the baseline is at 76, which leaves one ascent of room under the text.
        layout.textAnchor = {bounds.width * 0.5f + bounds.x, bounds.height - (ascent + descent)};
    }
    return layout;
}

CmdButton::CmdButton(const UTF16String& label, const UTF16String& imageName, std::int32_t actionID,
                     const utility::ResourceManager* resources, const UTF16String& toolTip,
                     const WelcomeDlgVersion& version)
    : mLabel(label), mImageName(imageName), mActionID(actionID), mResources(resources), mVersion(version)
{
    UI_SetNodeID("CmdButton");
    UI_SetToolTip(toolTip, kToolTipWidth);
}

CmdButton::~CmdButton() = default;

// Dropping the icon makes the next paint load the new name. An unchanged name returns early and
// causes neither a reload nor a repaint.
void CmdButton::SetImageName(const UTF16String& name)
{
    if (name == mImageName)
        return;
    mImageName = name;
    mIcon = nullptr;
    UI_Invalidate();
}

void CmdButton::UI_Draw(Limner* limner) const
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    SurfaceInterface* const surface = limner->GetSurface();
    // Loading waits for the first paint, so constructing a button touches no resources.
    if (!mIcon)
        mIcon = LoadWelcomeImage(mResources, UI_GetDrawSupplier(), mImageName);

    const RectF bounds = UI_GetLocalRectF();
    // A stroke 2 wide reaches 1 to each side of its path, so this inset keeps the rollover ring
    // within the bounds. Bounds of 2 or less in either direction leave no path, and nothing is
    // drawn.
    const RectF inner(bounds.x + 1, bounds.y + 1, bounds.width - 2, bounds.height - 2);
    if (inner.width <= 0 || inner.height <= 0)
        return;
    PathP path;
    GetRoundedRectPath(supplier, inner, kCornerRadius, &path);
    const controls::ControlState state = GetControlState(/*asDrawn=*/true);
    const bool down = state.Test(controls::kControlDown);
    // The order matters: the pressed fill lies under icon and label, and the rollover ring is
    // stroked over them at the end.
    if (down)
        surface->FillPath(BrushP(supplier, kPressedFill), path, FillType::Winding);

    const FontP font(supplier, GetThemeFontName(kLabelFont).c_str(), /*style=*/nullptr, GetThemeFontSize(kLabelFont));
    const PointF iconSize = mIcon ? PointF(float(mIcon->GetWidth()), float(mIcon->GetHeight())) : PointF();
    const CmdButtonLayout layout =
        GetCmdButtonLayout(mVersion, bounds, iconSize, font->GetAscent(), font->GetDescent(), down);
    if (mIcon)
        surface->DrawImage(*mIcon, layout.icon, /*opacity=*/1.0f);
    // A row's label starts at the anchor and is cut with an ellipsis at textWidth. A tile's label
    // is centred on the anchor and not shortened.
    if (mVersion == WelcomeDlgVersion::Columns)
        surface->DrawString(BrushP(supplier, kLabelColor), font, mLabel.c_str(), layout.textAnchor, TextAlignment::Left,
                            TextTruncation::EndEllipsis, layout.textWidth);
    else
        surface->DrawString(BrushP(supplier, kLabelColor), font, mLabel.c_str(), layout.textAnchor,
                            TextAlignment::Center, TextTruncation::None);

    if (state.Test(controls::kControlRollover))
        surface->StrokePath(PenP(supplier, kRolloverRing, kRolloverRingWidth), path);
}

// Recent items

MRUHotTextBtn::MRUHotTextBtn()
{
    UI_SetNodeID("MRUHotTextBtn");
}

MRUHotTextBtn::~MRUHotTextBtn() = default;

// The text width is measured at the next paint; until then hits are tested against the former
// label's width.
void MRUHotTextBtn::SetLabel(const UTF16String& label)
{
    mLabel = label;
    UI_Invalidate();
}

void MRUHotTextBtn::SetTruncation(TextTruncation truncation)
{
    mTruncation = truncation;
    UI_Invalidate();
}

void MRUHotTextBtn::UI_Draw(Limner* limner) const
{
    if (mLabel.empty()) {
        // An empty label draws nothing, so the old width is cleared and IsOverText refuses all
        // points.
        mTextWidth = 0;
        return;
    }
    controls::DrawHotTextParameters parameters;
    parameters.SetRectF(UI_GetLocalRectF());
    parameters.SetControlAlignment(controls::ControlAlignment::Start);
    parameters.SetAllowMnemonics(AllowMnemonics());
    parameters.SetControlState(GetControlState(/*asDrawn=*/true));
    parameters.SetTextString(mLabel);
    parameters.SetFontSize(DefaultTextSize());
    parameters.SetTheme(UI_GetCurrentTheme());
    parameters.SetTextTruncation(mTruncation);
    parameters.SetColorChangeMap(&GetColorChangeMap());
    controls::UI_HotText::Draw(parameters, limner);

    const FontP font(limner->GetSupplier(), GetThemeFontName(kLabelFont).c_str(), /*style=*/nullptr, DefaultTextSize());
    // Kept for IsOverText and measured at the size the text was drawn with, so that hits match
    // what is seen.
    mTextWidth = font->MeasureStringWidth(mLabel.c_str());
}

// Points are local, and the left and top edges count while the right and bottom do not. With text
// 80 wide in a frame 16 high, (79.5, 15) is over the text and (80, 5) is not.
bool MRUHotTextBtn::IsOverText(const PointF& point) const
{
    const float height = UI_GetLocalRectF().height;
    if (mTextWidth <= 0 || height <= 0)
        return false;
    return point.x >= 0 && point.y >= 0 && point.x < mTextWidth && point.y < height;
}

// An event off the text is reported as not taken and does not reach UI_Button, so the empty rest
// of the frame does not act as a button.
bool MRUHotTextBtn::UI_DoMouseEvent(ui::UI_Node* target, const ui::MouseEvent& event)
{
    if (!IsOverText(event.GetPosition()))
        return false;
    return UI_Button::UI_DoMouseEvent(target, event);
}

// Shows the pointing hand over the text only. False elsewhere tells the caller that no cursor was
// set here.
bool MRUHotTextBtn::UI_DoCursor(ui::UI_Node*, const PointF& point, Flags<unsigned char>)
{
    if (!IsOverText(point))
        return false;
    ui::UI_NodeManager::Get(/*required=*/true)->GetResourceManager()->DisplayCursor(utility::kCursorPointingHand);
    return true;
}

} // namespace qelui::sharedui
