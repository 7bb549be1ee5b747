#include "frame/Controls.h"

#include <qelui/controls/base/ControlServices.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>

#include <array>

namespace gallery {

void WatchControl(Page& page, UI_ControlView& control, const UTF16String& name, std::function<UTF16String()> describe,
                  bool interactive)
{
    const auto report = [&page, &control, name, describe](const wchar_t* what) {
        UTF16String text = NameOnPage(page, control, name) + L": " + what;
        // A radio group stays marked unknown after the user's choice; the chosen button is its value then.
        const auto* const group = dynamic_cast<const UI_RadioGroup*>(&control);
        const bool unknown = control.IsValueUnknown() && !(group && group->GetSelectedRadioButton());
        if (describe)
            text += L", " + (unknown ? UTF16String(L"unknown") : describe());
        page.Report(text);
    };
    control.NotifyWhenChanged(HoldListener(page.GetHeldFunctions(), [report] { report(L"changed"); }));

    auto* const interactiveControl = dynamic_cast<UI_InteractiveControlView*>(&control);
    if (!interactive || !interactiveControl)
        return;
    interactiveControl->NotifyWhenChangedInteractively(HoldListener<UI_InteractiveControlChangedMessage>(
        page.GetHeldFunctions(), [report](UI_InteractiveControlChangedMessage* message) {
            constexpr std::array kSteps{L"begin", L"continue", L"finish", L"cancel"};
            report(kSteps.at(static_cast<std::size_t>(message->GetChangeMessage())));
        }));
}

UTF16String NameOnPage(const Page& page, const UI_Node& control, const UTF16String& name)
{
    const UTF16String caption = page.CaptionOf(control);
    return caption.empty() || caption == name ? name : name + L" (" + caption + L")";
}

ConstControlListener SupplyLibraryPicture(const StdString& name)
{
    return MakeListener<UI_PictureSupplyMessage>([name](UI_PictureSupplyMessage* request) {
        request->SetImage(GetThemedLibraryImage(request->GetDrawSupplier(), name));
    });
}

} // namespace gallery
