/*
 * A button whose picture comes from a supply function that is asked again whenever the image is
 * needed. GetImage sends one reusable message with the current state and reads the image back from
 * it; measuring and drawing both build on that. Modifier keys can swap in another message, which
 * changes what the next request asks for.
 */
#include <qelui/controls/buttons/UI_PictureButton.h>

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/base/PictureDrawing.h>
#include <qelui/controls/dialog_host/UI_Dialog.h>

namespace qelui::controls {

using namespace limner;
using namespace ui;

UI_PictureButton::UI_PictureButton() : mPictureMessage(MakePictureMessage(kNoModKeys))
{
    UI_SetNodeID("UI_PictureButton");
}

UI_PictureButton::PictureMessagePtr UI_PictureButton::MakePictureMessage(ModKeys modKeys) const
{
    return boost::make_shared<UI_PictureSupplyMessage>(GetControlState(/*asDrawn=*/true), *this, modKeys);
}

const ImageInterface* UI_PictureButton::GetImage() const
{
    const PictureMessagePtr message = mPictureMessage; // The supply function may replace it.
    if (!message)
        return nullptr;
    message->SetStateFlags(GetControlState(/*asDrawn=*/true));
    // The message is reused, so without this reset a supply function that sets nothing would
    // appear to have supplied the previous image again.
    message->SetImage(nullptr);
    SendControlMessage(mImageSupply, message.get());
    return message->GetImage();
}

Rect32 UI_PictureButton::GetImageRect() const
{
    // The supply function is outside code and may drop the last reference to the button while it
    // runs.
    const KeepAlive alive(this);
    const ImageInterface* const image = GetImage();
    return image ? Rect32(Point32(), Point32(GetPictureSize(image)) + Point32(mImageBorder)) : Rect32();
}

void UI_PictureButton::measure(tamix::extents_t& extents)
{
    const RectF bounds = UI_GetLocalRectF();
    // Rounds up so that the layout gets no less than the bounds: a width of 20.2 becomes 21.
    extents.horizontal().length = CeilToInt(bounds.width);
    extents.vertical().length = CeilToInt(bounds.height);
}

void UI_PictureButton::Draw(const DrawPictureButtonParameters& parameters, Limner* limner)
{
    const DrawButtonPicture picture(parameters.GetScale(), parameters.GetImage(), parameters.GetAlpha());
    const ScButtonFace face(parameters, picture);
    UI_Button::Draw(parameters, limner);
}

void UI_PictureButton::UI_Draw(Limner* limner) const
{
    const KeepAlive alive(this);
    DrawPictureButtonParameters parameters(this);
    // Quiet means no state flag at all, or disabled without being down. Such a button has an
    // outline only if the border is set to display at all times.
    const bool quiet = parameters.GetControlState().None() || (parameters.IsDisabled() && !parameters.IsDown());
    const bool outline = ShouldDisplayBorderAlways() || (!quiet && !ShouldDisplayBorderNever());
    parameters.SetDrawOutline(outline);
    // The container follows the outline unless its own settings differ. The setting for always
    // wins over the one for never, as it is tested first.
    parameters.SetDrawContainer(ShouldDisplayContainerAlways() || (outline && !ShouldDisplayContainerNever()));
    if (parameters.IsDown())
        parameters.SetOffset(GetContentOffset() + GetDownOffset());
    if (HasKeyboardFocusInDialog(*this))
        parameters.SetDefaultAppearance(true);
    Draw(parameters, limner);
    UI_Node::UI_Draw(limner);
}

bool UI_PictureButton::UI_DoKeyboardEvent(UI_Node* target, const KeyboardEvent& event)
{
    const bool isPlainReturn =
        event.CompareShortcut(Key::Return, kNoModKeys) || event.CompareShortcut(Key::KeypadEnter, kNoModKeys);
    // Return activates the button only on the first press, when both the member and the
    // application setting allow it and the button is enabled. Otherwise the base class gets the
    // event, repeats of a held key included.
    if (isPlainReturn && !event.IsRepeat() && mPlainReturnActivates && IsEnabled() &&
        GetControlSetting(settings::kPictureButtonActivatesOnReturn, true))
        return HandleControlActivateViaKeyboard(event);
    return UI_Button::UI_DoKeyboardEvent(target, event);
}

void UI_PictureButton::InsertModifiedPicture(ModKeys modKeys)
{
    mModifiedPictures.Insert(modKeys, MakePictureMessage(modKeys));
    // Without the callback ModKeyChanged would not hear of the keys, and the picture would not
    // change.
    SetModifierKeyCallbackEnabled(true);
}

void UI_PictureButton::ModKeyChanged(ModKeys modKeys)
{
    // With no modified pictures the current message must stay, as there is nothing to choose from.
    if (!mModifiedPictures.IsEmpty())
        SetPictureSupplyMessage(mModifiedPictures.Choose(modKeys));
    UI_Button::ModKeyChanged(modKeys);
}

DrawPictureButtonParameters::DrawPictureButtonParameters(const UI_PictureButton* button) : DrawButtonParameters(button)
{
    const KeepAlive alive(button);
    if (button)
        mPicture = {.image = button->GetImage(), .scale = button->GetScale(), .alpha = button->GetAlpha()};
}

void DrawButtonPicture::DrawFace(ControlState state, const RectF& rect, const PointF& offset, Limner* limner,
                                 const ThemePtr& theme, const ColorChangeMap* colorChanges) const
{
    const PointF size = GetPictureSize(mImage);
    // Centres the scaled picture in the rectangle and then shifts it. With the centre at (20, 10),
    // a picture of 16 by 16 at scale 0.5 and no offset starts at (16, 6).
    const PointF origin = offset + rect.Center() - PointF(size.x * mScale.x, size.y * mScale.y) / 2;
    DrawScaledPicture(limner, mImage, origin, mScale, mAlpha * GetPictureOpacity(state, *theme));
}

} // namespace qelui::controls
