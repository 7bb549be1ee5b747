/*
 * Turns what controls do into lines of status text, and draws focus rings on library pictures for
 * controls that need them. WatchControl attaches listeners that put each line together when a
 * message arrives: NameOnPage gives the name, then comes the event, then the value or "unknown".
 * The overloads at the top decide between those two for controls that keep their value in parts.
 * The picture supplier works apart from this, with a cached ringed copy for each listener it
 * makes.
 */
#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/base/ControlState.h>
#include <qelui/controls/numbers/UI_HotTextNumber.h>

#include <array>
#include <memory>

namespace gallery {

bool ShowsNoValue(const UI_RadioGroup& group)
{
    return !group.GetSelectedRadioButton();
}

bool ShowsNoValue(const UI_SliderHotTextNumber& picker)
{
    // The first number among the direct children decides; the picker's own mark counts only when
    // there is none.
    for (const UI_NodePtr& child : picker.Children())
        if (const auto* const number = dynamic_cast<const UI_HotTextNumber*>(child.get()))
            return number->IsValueUnknown();
    return picker.IsValueUnknown();
}

bool ShowsNoValue(const UI_BrushShape& shape)
{
    // One known part is enough for the value to be described.
    return shape.IsAngleknown() == 0 && !shape.IsRoundnessKnown();
}

void WatchControl(Page& page, UI_ControlView& control, const UTF16String& name, std::function<UTF16String()> describe,
                  std::function<bool()> showsNoValue, bool interactive)
{
    // The page and the control are held by reference, so both must be alive whenever a message
    // comes. A control "Size" under the caption "unknown" with no value reports "Size (unknown):
    // changed, unknown", and `describe` is not called.
    const auto report = [&page, &control, name, describe, showsNoValue](const wchar_t* what) {
        UTF16String text = NameOnPage(page, control, name) + L": " + what;
        if (describe)
            text += L", " + (showsNoValue && showsNoValue() ? UTF16String(L"unknown") : describe());
        page.Report(text);
    };
    control.NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [report] { report(L"changed"); }));

    auto* const interactiveControl = dynamic_cast<UI_InteractiveControlView*>(&control);
    if (!interactive || !interactiveControl)
        return;
    interactiveControl->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        page.GetHeldFunctions(), [report](UI_InteractiveControlChangedMessage* message) {
            // Indexed by the message's value, so the order must match its enumeration: 2 gives
            // "finish". A value above 3 makes at() throw.
            constexpr std::array kSteps{L"begin", L"continue", L"finish", L"cancel"};
            report(kSteps.at(static_cast<std::size_t>(message->GetChangeMessage())));
        }));
}

UTF16String NameOnPage(const Page& page, const UI_Node& control, const UTF16String& name)
{
    const UTF16String caption = page.CaptionOf(control);
    return caption.empty() || caption == name ? name : name + L" (" + caption + L")";
}

namespace {

/// A copy of a picture with a focus ring along its edge, made again when the picture or the ring's colour changes.
class FocusedPicture {
public:
    // The answer belongs to this object and lasts until a call with another picture or colour
    // replaces it. Pictures are told apart by address, not by their pixels.
    const ImageInterface* Get(const SupplierInterface* supplier, const ImageInterface& picture, const ColorRGBA& ring)
    {
        if (&picture != mPicture || ring != mRing || !mImage) {
            constexpr float kRingWidth = 2;
            const auto width = static_cast<unsigned>(picture.GetWidth());
            const auto height = static_cast<unsigned>(picture.GetHeight());
            mSurface.ResetFromSupplier(supplier, width, height, /*forScreen=*/true);
            const RectF bounds(0, 0, static_cast<float>(width), static_cast<float>(height));
            mSurface->DrawImage(supplier, picture, bounds);
            // A stroke lies half on each side of its path, so the path is inset by 1: for a width
            // of 40 it runs from 1 to 39, and the ring covers 0 to 2 and 38 to 40, with nothing
            // cut off.
            const PathP outline(supplier);
            outline->AddRect(bounds.Deflated(kRingWidth / 2));
            mSurface->StrokePath(PenP(supplier, ring, kRingWidth), outline);
            mSurface->Flush();
            mImage = mSurface->GetSurfaceImage();
            mPicture = &picture;
            mRing = ring;
        }
        return mImage.get();
    }

private:
    SurfaceP mSurface;
    ImageInterfacePtr mImage;
    const ImageInterface* mPicture = nullptr;
    ColorRGBA mRing;
};

} // namespace

ConstControlListener SupplyLibraryPicture(const StdString& name, bool showFocus)
{
    // Shared, so that the ringed copy outlives a single request and copies of the listener use the
    // same one.
    const auto focused = std::make_shared<FocusedPicture>();
    return MakeListener<UI_PictureSupplyMessage>([name, showFocus, focused](UI_PictureSupplyMessage* request) {
        const SupplierInterface* const supplier = request->GetDrawSupplier();
        const ImageInterface* const picture = GetThemedLibraryImage(supplier, name);
        const UI_ControlView* const control = request->GetControl();
        // The ring needs all of these; otherwise the plain picture is passed on, even when it is
        // null.
        if (showFocus && picture && supplier && control && request->GetStateFlags().Test(kControlFocused))
            request->SetImage(focused->Get(supplier, *picture, control->GetThemeColor(kColorFocusRing)));
        else
            request->SetImage(picture);
    });
}

} // namespace gallery
