/*
 * Lays out a picture and a label as one pair and draws them in two passes.
 * ComputeTextAndImageOffsets places both from the measured label, the scaled picture and the
 * spacing; the hit rectangle of the label and the drawing use the same result, so they agree. The
 * first pass paints the container and the text, the second only the picture through DrawPicture,
 * which a derived class can replace.
 */
#include <qelui/controls/buttons/UI_PictureTextButton.h>

#include <qelui/controls/base/PictureDrawing.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>

#include <algorithm>
#include <cmath>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

// Used for the recommended size while there is no draw supplier, when the real image is not
// requested.
constexpr PointF kAssumedPictureSize{14, 14};

/// The picture takes the font's share of the height, if it is taller.
PointF AddPicture(const PointF& textButtonSize, const PointF& pictureSize, float fontSize, float spacing)
{
    // A text button of 60 by 20, a picture of 14 by 14, a font size of 11 and a spacing of 4 give
    // 78 by 23. With a picture 8 high the sum would be 17, so the height stays at 20.
    const PointF size(Round(textButtonSize + pictureSize + PointF(spacing, -fontSize)));
    return {size.x, std::max(size.y, textButtonSize.y)};
}

// Spare width of 30 gives 0 for left, 30 for right and 15 for anything else. If the pair is too
// wide the spare width is negative: a right-aligned pair then runs out on the left, a centred one
// on both sides.
float AlignedStart(TextAlignment alignment, float spareWidth)
{
    if (alignment == TextAlignment::Left)
        return 0;
    return alignment == TextAlignment::Right ? spareWidth : spareWidth / 2;
}

} // namespace

UI_PictureTextButton::UI_PictureTextButton()
{
    UI_SetNodeID("UI_PictureTextButton");
    SetTextAlignment(TextAlignment::Left);
}

// Geometry

Rect32 UI_PictureTextButton::GetImageRect() const
{
    return {Point32(), Point32(GetPictureSize(GetImage()))};
}

// Includes the text indent. Returns 0 without the indent when there is no supplier, text or font
// size, so an absent label takes no room.
float UI_PictureTextButton::MeasureLabel(const UTF16String& fontName) const
{
    const SupplierInterface* const supplier = UI_GetDrawSupplier();
    const UTF16String text = GetText();
    if (!supplier || text.empty() || GetFontSize() == 0)
        return 0;
    return kDefaultTextIndent +
           FontP(supplier, fontName.c_str(), /*style=*/nullptr, GetFontSize())->MeasureStringWidth(text.c_str());
}

// In a width of 100, a picture of 14, a spacing of 4 and a label of 40 leave 42 spare, so a
// centred pair starts at 21. With no other offsets the picture lies at 21 and the text at 39; with
// the text first, the text lies at 21 and the picture at 65.
void UI_PictureTextButton::ComputeTextAndImageOffsets(PointF& textOffset, PointF& imageOffset) const
{
    const KeepAlive alive(this);
    // A negative scale mirrors the picture, yet it still takes up a positive width.
    const float pictureWidth = GetPictureSize(GetImage()).x * std::abs(mScale.x);
    const float textWidth = MeasureLabel(ui::GetFontName(kFontUI));
    const float start = AlignedStart(mPairAlignment, UI_GetLocalRectF().width - (pictureWidth + mSpacing + textWidth));

    textOffset = imageOffset = GetContentOffset();
    if (mStyle.Test(kTextBeforePicture)) {
        textOffset.x += start;
        imageOffset.x = textOffset.x + textWidth + mSpacing;
    } else {
        // The text position is derived from this one, so mImageOffsetAdjustment moves both. It has
        // no part in the order with the text first.
        imageOffset.x += start - mImageOffsetAdjustment;
        // The picture's x already holds the content offset: the text follows it by the spacing alone.
        textOffset.x = imageOffset.x + pictureWidth + mSpacing;
    }
    // A mirrored picture is drawn leftwards from its origin.
    if (mScale.x < 0)
        imageOffset.x += pictureWidth;
    imageOffset.y += mPictureVerticalOffset;

    // Applied last and to both, so that the pair moves as one when pressed.
    if (GetDownState()) {
        textOffset += GetDownOffset();
        imageOffset += GetDownOffset();
    }
}

RectF UI_PictureTextButton::GetLabelTextRect() const
{
    const KeepAlive alive(this);
    PointF textOffset, imageOffset;
    ComputeTextAndImageOffsets(textOffset, imageOffset);
    // The height runs from the text's offset down to the bottom edge, so a pressed button has a
    // slightly different label rectangle if its down offset is not zero.
    return {textOffset, {MeasureLabel(GetThemeFontName(kFontUI)), UI_GetLocalRectF().height - textOffset.y}};
}

PointF UI_PictureTextButton::UI_GetRecommendedSize(const SupplierInterface* supplier, const ImageInterface* image,
                                                   const UTF16String& text, float fontSize, float spacing)
{
    return AddPicture(UI_TextButton::UI_GetRecommendedSize(supplier, text, fontSize), GetPictureSize(image), fontSize,
                      spacing);
}

PointF UI_PictureTextButton::UI_GetRecommendedSize(Limner* limner) const
{
    const KeepAlive alive(this);
    const PointF pictureSize = UI_GetDrawSupplier() ? GetPictureSize(GetImage()) : kAssumedPictureSize;
    return AddPicture(UI_TextButton::UI_GetRecommendedSize(limner), pictureSize, GetFontSize(), mSpacing);
}

// Drawing

void UI_PictureTextButton::UI_Draw(Limner* limner) const
{
    const KeepAlive alive(this);
    // The offsets first: each request to the supply function may end the life of the image that it gave before.
    PointF textOffset, imageOffset;
    ComputeTextAndImageOffsets(textOffset, imageOffset);

    DrawPictureTextButtonParameters parameters(this);
    // Unlike no state at all, being disabled counts as quiet only while the mouse is elsewhere and
    // the button is not down.
    const bool quiet = parameters.GetControlState().None() ||
                       (parameters.IsDisabled() && !parameters.IsDown() && !UI_IsMouseOver(/*leafOnly=*/true));
    parameters.SetDrawContainer(ShouldDisplayBorderAlways() || (!quiet && !ShouldDisplayBorderNever()));
    parameters.SetOffset(textOffset);
    if (HasKeyboardFocusInDialog(*this)) {
        parameters.SetDefaultAppearance(true);
        // The focused look uses the second of the two stroke sizes.
        parameters.SetStrokeSize(GetStrokeSizes().second);
    }
    UI_TextButton::Draw(parameters, limner);

    parameters.SetOffset(imageOffset);
    // The same parameters serve both passes. A container in the second pass would paint over the
    // text just drawn.
    parameters.SetDrawContainer(false);
    DrawPicture(parameters, limner);
    UI_Node::UI_Draw(limner);
}

void UI_PictureTextButton::DrawPicture(const DrawPictureTextButtonParameters& parameters, Limner* limner) const
{
    const DrawPTButtonPicture picture(parameters.GetScale(), parameters.GetImage());
    const ScButtonFace face(parameters, picture);
    UI_Button::Draw(parameters, limner);
}

// The button must not be null, since the initializers read its scale and image directly.
DrawPictureTextButtonParameters::DrawPictureTextButtonParameters(const UI_PictureTextButton* button)
    : DrawTextButtonParameters(button), mScale(button->GetScale()), mImage(button->GetImage())
{}

void DrawPictureTextButtonParameters::SetDefaults()
{
    mScale = {};
    mImage = nullptr;
}

void DrawPTButtonPicture::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                                   const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    // Only the height is centred here, because the offset already holds the final x. A picture 14
    // high at scale 1 around a centre of y = 10 starts at 3.
    const float top = rect.Center().y - GetPictureSize(mImage).y * mScale.y / 2;
    DrawScaledPicture(limner, mImage, offset + PointF(0, top), mScale, GetPictureOpacity(state, *theme));
}

} // namespace qelui::controls
