#pragma once

// What the pages of controls share.

#include "frame/Page.h"

#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/pickers/UI_BrushShape.h>
#include <qelui/controls/sliders/UI_SliderHotTextNumber.h>

namespace gallery {

using namespace qelui::controls;

/// Whether a control shows no value. A control made of others keeps its value in them: a radio group shows one when
/// one of its buttons is on (its own mark of an unknown value stays after the user's choice), and a slider with a
/// number shows what its number shows. A brush shape keeps its own marks of an unknown angle and roundness.
inline bool ShowsNoValue(const UI_ControlView& control)
{
    return control.IsValueUnknown();
}
bool ShowsNoValue(const UI_RadioGroup& group);
bool ShowsNoValue(const UI_SliderHotTextNumber& picker);
bool ShowsNoValue(const UI_BrushShape& shape);

/// Shows each change and each step of an interactive change in the status line, as "name: begin" or
/// "name: changed, value". `describe` gives the value; it may be empty. While `showsNoValue` answers true the value
/// reads "unknown", and a control in a captioned cell adds the caption, "name (caption)", when it is not the name.
void WatchControl(Page& page, UI_ControlView& control, const UTF16String& name, std::function<UTF16String()> describe,
                  std::function<bool()> showsNoValue, bool interactive);

/// Wires a control to the status line and answers it. `describe` takes the control and gives its value as text.
template <class Control, class Describe>
boost::intrusive_ptr<Control> Watch(Page& page, boost::intrusive_ptr<Control> control, const UTF16String& name,
                                    Describe describe, bool interactive = true)
{
    // The control is alive whenever it sends.
    WatchControl(
        page, *control, name, [describe, &sender = *control] { return UTF16String(describe(sender)); },
        [&sender = *control] { return ShowsNoValue(sender); }, interactive);
    return control;
}

/// The same for a control without a value. A button that is watched so does not repeat while it is held.
template <class Control>
boost::intrusive_ptr<Control> Watch(Page& page, boost::intrusive_ptr<Control> control, const UTF16String& name)
{
    WatchControl(page, *control, name, {}, {}, /*interactive=*/false);
    return control;
}

/// What a control in a captioned cell of the page is called on the message line: "name (caption)".
UTF16String NameOnPage(const Page& page, const UI_Node& control, const UTF16String& name);

/// An image supply function that answers one of the library's pictures, in the form that suits the theme. With
/// `showFocus` a focused control gets the picture with a focus ring along its edge, for the controls whose picture
/// look draws none of its own.
ConstControlListener SupplyLibraryPicture(const StdString& name, bool showFocus = false);

/// Adds three of the controls that `make` answers: a normal one, a disabled one and one whose value is unknown.
template <class Make>
void AddStates(Page& page, const UTF16String& caption, float width, float height, Make make)
{
    page.Add(caption, make(), width, height);
    page.Add(L"disabled", make(), width, height)->SetDisabled(true);
    page.Add(L"unknown", make(), width, height)->SetValueUnknown();
}

} // namespace gallery
