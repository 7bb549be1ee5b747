// The image check box and the image radio button, which differ in little but their bases.

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/base/PictureDrawing.h>
#include <qelui/controls/buttons/UI_ImageCheckbox.h>
#include <qelui/controls/buttons/UI_ImageRadioButton.h>
#include <qelui/drawing/helpers/ShapeUtils.h>

#include <algorithm>

namespace qelui::controls {

using namespace limner;
using namespace ui;

namespace {

constexpr char kWellPicture[] = "SP_IconWell_N";
// Added on both sides of the picture, so a radio button that fits its picture is 4 units larger
// each way.
constexpr float kRadioPictureMargin = 2;

// Keeps the frame's origin and replaces its size, or returns the frame unchanged if there is no
// image. With a margin of 2, a picture of 16 by 16 gives a frame of 20 by 20.
RectF FitToPicture(const RectF& frame, const ImageInterface* image, float margin)
{
    return image ? RectF(frame.Origin(), GetPictureSize(image) + PointF(margin, margin) * 2) : frame;
}

UI_Color LabelColor(const DrawParameters& parameters)
{
    // Disabled wins over rollover, so a disabled label doesn't react to the mouse.
    if (parameters.IsDisabled())
        return kColorLabelDisabled;
    return parameters.IsRollover() ? kColorLabelRollover : kColorLabel;
}

void PaintLabel(const DrawMarkButtonParameters& parameters, const RectF& rect, Limner* limner)
{
    const SupplierInterface* const supplier = limner->GetSupplier();
    // Leaves before a font is made: an empty text or a size of 0 has nothing to show, and without
    // a supplier neither font nor brush can be created.
    if (parameters.GetString().empty() || parameters.GetFontSize() == 0 || !supplier)
        return;
    const FontP font(supplier, parameters.GetTheme()->GetFontName(kFontUI).c_str(), /*style=*/nullptr,
                     parameters.GetFontSize());
    limner->GetSurface()->DrawString(BrushP(supplier, parameters.GetThemeColor(LabelColor(parameters))), font,
                                     parameters.GetString().c_str(), {rect.x, GetFontBaseline(font, rect)});
}

void PaintInWell(const DrawMarkButtonParameters& parameters, const ImageMarkPictures& pictures, bool isSet,
                 Limner* limner)
{
    // Starts as the whole rectangle and stays so without a well picture; the label then takes all
    // the space and no mark is drawn.
    RectF label = parameters.GetRectF();
    if (limner->GetSupplier()) // The clip is a path, which only a supplier can make.
        UI_Node::UI_ClipToRect(label, limner);

    if (const ImageInterface* const well = pictures.GetWellImage()) {
        // The well's room is no higher than the control. A well of 16 by 16 in a control 12 high
        // gives a room of 16 by 12, and the mark and the label are both placed by that height.
        const PointF room(GetPictureSize(well).x, std::min(label.height, GetPictureSize(well).y));
        const float labelStart = room.x + UI_MarkButton::kLabelGap;
        // The label gets what is left to the right of the well and the gap, and the room's height,
        // so its baseline lines up with the well.
        label = {labelStart, label.y, label.width - labelStart, room.y};
        limner->GetSurface()->DrawImage(*well, PointF());

        const ImageInterface* const mark = pictures.GetCheckImage();
        // An unknown value shows the mark too, as if it were set.
        if (mark && (isSet || parameters.GetValueUnknown())) {
            const PointF margin = (room - GetPictureSize(mark)) / 2;
            // A mark larger than the room would get a negative margin; it starts at 0 instead, so
            // its top left part stays visible. A mark of 10 by 14 in a room of 16 by 12 has
            // margins of 3 and -1, and is drawn at 3, 0.
            limner->GetSurface()->DrawImage(*mark, {std::max(margin.x, 0.0f), std::max(margin.y, 0.0f)});
        }
    }
    PaintLabel(parameters, label, limner);
}

template <class Parameters, class Control>
void DrawInWell(const Control* control, Limner* limner)
{
    Parameters parameters(control);
    // The parameters' constructor has set the check image from the control; the well has to be
    // added here, before Draw, or only the label would be painted.
    parameters.SetWellImage(GetThemedLibraryImage(control->UI_GetDrawSupplier(), kWellPicture));
    Control::Draw(parameters, limner);
}

// Draws a mark as a push button that looks pressed while it is on. The changes go to the
// parameters, a copy, so the control's own state stays as it is.
template <class Control>
void DrawLikeAButton(const Control* control, bool isOn, bool drawOutline, Limner* limner)
{
    DrawButtonParameters parameters(control);
    if (isOn)
        parameters.SetControlState(parameters.GetControlState() | kControlDown);
    parameters.SetDrawOutline(drawOutline);
    const LikeAButtonDrawer picture(control);
    // Declared after the picture, so it is destroyed first and the picture outlives the scope that
    // refers to it.
    const ScButtonFace face(parameters, picture);
    UI_Button::Draw(parameters, limner);
}

} // namespace

void DrawImageMarkFace(const ImageInterface* image, ControlState state, const RectF& rect, const PointF& offset,
                       Limner* limner)
{
    // Half the difference in size centres the picture: one of 16 by 16 in a rectangle of 40 by 30
    // goes to 12, 7 before the offset is added.
    if (image)
        limner->GetSurface()->DrawImage(*image, (rect.Size() - GetPictureSize(image)) / 2 + offset,
                                        GetPictureOpacity(state, Theme::Get()));
}

// The check box

void UI_ImageCheckbox::UI_SetLocalRectF(const RectF& frame)
{
    const KeepAlive alive(this);
    UI_Checkbox::UI_SetLocalRectF(GetFitImageSize() ? FitToPicture(frame, GetImage(), /*margin=*/0) : frame);
}

void UI_ImageCheckbox::UI_Draw(Limner* limner) const
{
    const KeepAlive alive(this);
    // As a button, the box looks pressed only when checked, while in a well the mark shows for any
    // value but Unchecked.
    if (GetDrawsLikeAButton())
        DrawLikeAButton(this, IsChecked(), !ShouldDisplayBorderNever(), limner);
    else
        DrawInWell<DrawImageCheckboxParams>(this, limner);
}

void UI_ImageCheckbox::Draw(const DrawImageCheckboxParams& parameters, Limner* limner)
{
    // The parameters are passed twice because they serve both as the label's settings and as the
    // source of the two pictures.
    PaintInWell(parameters, parameters, parameters.GetCheckboxValue() != CheckboxValue::Unchecked, limner);
}

DrawImageCheckboxParams::DrawImageCheckboxParams(const UI_ImageCheckbox* control) : DrawCheckBoxParams(control)
{
    // Without a control there is no check image, and PaintInWell then draws no mark.
    if (control)
        SetCheckImage(control->GetImage());
}

// The radio button

void UI_ImageRadioButton::UI_SetLocalRectF(const RectF& frame)
{
    const KeepAlive alive(this);
    const ImageInterface* const image = GetImage();
    UI_RadioButton::UI_SetLocalRectF(GetFitImageSize() ? FitToPicture(frame, image, kRadioPictureMargin) : frame);
}

void UI_ImageRadioButton::UI_Draw(Limner* limner) const
{
    const KeepAlive alive(this);
    // The outline appears only if the border is set to show always, whereas the check box draws it
    // unless it is set to never.
    if (GetDrawsLikeAButton())
        DrawLikeAButton(this, GetValue() == RadioValue::On, ShouldDisplayBorderAlways(), limner);
    else
        DrawInWell<DrawImageRadioParams>(this, limner);
}

void UI_ImageRadioButton::Draw(const DrawImageRadioParams& parameters, Limner* limner)
{
    PaintInWell(parameters, parameters, parameters.GetRadioValue() != RadioValue::Off, limner);
}

DrawImageRadioParams::DrawImageRadioParams(const UI_ImageRadioButton* control) : DrawRadioButtonParams(control)
{
    if (control)
        SetCheckImage(control->GetImage());
}

} // namespace qelui::controls
