/*
 * Builds a panel with a container whose controls the user can move, resize and zoom, along with
 * help lines and actions that keep and restore the layout. Each control goes in through
 * AddMovable, which reports its new frame whenever its size-changed function is called. The layout
 * is kept as text in storage owned by the page, written once at the start and again on request.
 * The action functions share that text and the container.
 */
#include "pages/ControlsContainerDemo.h"

#include "frame/Controls.h"

#include <qelui/controls/buttons/UI_Checkbox.h>
#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/controls/containers/UI_ContainerControlView.h>
#include <qelui/controls/containers/UI_ControlsContainer.h>
#include <qelui/controls/labels/UI_StaticText.h>
#include <qelui/controls/sliders/UI_Slider.h>
#include <qelui/core/proplist/PropListUtils.h>

#include <array>

namespace gallery {
namespace {

constexpr PointF kDemoSize{420, 170};
/// The panel's outline stays visible around the view.
constexpr float kInset = 1;
constexpr float kHelpWidth = 330, kHelpLine = 20;

// Gives the position and then the size, so a frame of {12, 12, 70, 22} reads "12, 12, 70 x 22".
UTF16String DescribeFrame(const RectF& frame)
{
    return ToText(frame.x) + L", " + ToText(frame.y) + L", " + ToText(frame.width) + L" x " + ToText(frame.height);
}

/// Puts a control into the container, and tells the status line where the user takes it.
template <class Control>
boost::intrusive_ptr<Control> AddMovable(Page& page, UI_ControlsContainer& container, const UTF16String& name,
                                         boost::intrusive_ptr<Control> control, const RectF& frame)
{
    Place(*container.GetContentView(), control, frame);
    // Installed after Place, so the first placement is not reported as a move. The control is
    // captured by plain reference because the function is installed on that same control, while
    // `name` is copied to outlast this call.
    control->UI_InstallSizeChangedNotifyFunction(page.Hold([&page, name, &moved = *control] {
        // Asks for the frame in the parent's coordinates, since the position within the container
        // is what changes in a move.
        page.Report(name + L" now at " + DescribeFrame(moved.UI_GetLocalRectF(/*inParent=*/true)));
    }));
    return control;
}

UI_TextButtonPtr MakeButton(Page& page, const wchar_t* text)
{
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(text);
    return Watch(page, button, UTF16String(L"Button ") + text);
}

void FillContainer(Page& page, UI_ControlsContainer& container)
{
    AddMovable(page, container, L"Play", MakeButton(page, L"Play"), {12, 12, 70, 22});
    AddMovable(page, container, L"Stop", MakeButton(page, L"Stop"), {92, 12, 70, 22});

    const auto loop = MakeRef<UI_Checkbox>();
    loop->SetText(L"Loop");
    // The value is set before Watch is attached, so the starting state is not a change that the
    // user made.
    loop->SetValue(CheckboxValue::Checked);
    loop->SetWantsKeyboardFocus(true);
    AddMovable(page, container, L"Loop",
               Watch(
                   page, loop, L"Loop",
                   [](const UI_Checkbox& sender) {
                       // The value is the index, so the words must keep the numeric order of the
                       // check box values; at() throws for a value beyond them.
                       return std::array{L"unchecked", L"checked", L"mixed"}.at(
                           static_cast<std::size_t>(sender.GetValue()));
                   },
                   /*interactive=*/false),
               {180, 14, 70, 18});

    const auto label = MakeRef<UI_StaticText>();
    label->SetValue(L"Volume");
    AddMovable(page, container, L"Volume label", label, {12, 56, 60, 16});

    const auto volume = MakeRef<UI_Slider>(SliderDirection::X_POINTER_DOWN, /*hasBorder=*/false);
    volume->SetExtent({0, 100});
    // Lies within the extent set just above, which is why the extent comes first.
    volume->SetValue(60);
    volume->SetWantsKeyboardFocus(true);
    AddMovable(page, container, L"Volume",
               Watch(page, volume, L"Volume", [](const UI_Slider& sender) { return ToText(sender.GetValue()); }),
               {80, 52, 170, 22});
}

} // namespace

void AddControlsContainerDemo(Page& page, const UTF16String& caption)
{
    page.BeginSection(caption, L"Shift or Ctrl with the middle button drags a control; a middle double click saves "
                               L"or restores the layout.");
    const auto panel = MakePanel();
    // The inset is taken off on both sides, so the view measures 418 by 168 inside a panel of 420
    // by 170.
    const auto view = Place(*panel, MakeRef<UI_ContainerControlView>(),
                            {kInset, kInset, kDemoSize.x - 2 * kInset, kDemoSize.y - 2 * kInset});
    // The page scrolls with the middle button; over the container the button is the container's, for its zoom.
    view->UI_SetCustomMouseEventFunction(page.Hold<bool(UI_Node*, const MouseEvent&, bool&)>(
        [](UI_Node*, const MouseEvent& event, bool& useResult) {
            // The answer goes out twice, as the flag and as the return value: true for a press of
            // the middle button, false for any other event.
            useResult = event.IsPress(MouseButton::Middle);
            return useResult;
        }));
    // The container belongs to the view and is fetched from it, not made here. The actions below
    // hold a counted pointer to it.
    const UI_ControlsContainerPtr container = view->GetControlsContainer();
    FillContainer(page, *container);
    page.Add({}, panel, kDemoSize.x, kDemoSize.y);
    const auto help = MakeRef<UI_SubView>();
    float y = 0;
    for (const wchar_t* line : {L"Shift alone keeps the drag to one axis.",
                                L"While the button is held, the arrows nudge the control:",
                                L"ten units with Shift, a tenth with Ctrl; with Caps Lock on,",
                                L"they resize it. Escape puts it back.",
                                L"The wheel with the middle button held zooms; Shift keeps",
                                L"the width, Alt the height.", L"Tab walks the controls."}) {
        Place(*help, MakeLabel(line), {0, y, kHelpWidth, kHelpLine});
        // After the loop `y` is the total height, 7 lines of 20 or 140, and serves as the height
        // of the help block. A further line needs no other change.
        y += kHelpLine;
    }
    page.Add({}, help, kHelpWidth, y);

    // The layout that the actions keep: the text that a file would hold.
    auto& kept = page.Keep<StdString>();
    // Writes the current layout over the kept text. `kept` can be captured by reference because
    // the page owns it, so it outlives this function.
    const auto keep = [&kept, container] {
        qelcore::proplist::PropList layout;
        SaveControlsLayout(*container, layout);
        qelcore::proplist::utils::WritePropList(kept, layout);
    };
    // Keeps the starting layout at once, so that "Restore the kept layout" has something to
    // restore before "Keep this layout" was ever pressed.
    keep();
    page.NewRow();
    page.AddAction(L"Keep this layout", [&page, keep, container] {
        keep();
        page.Report(L"Layout kept, at a zoom of " + ToText(container->GetScale().x) + L" by " +
                    ToText(container->GetScale().y));
    });
    page.AddAction(L"Restore the kept layout", [&page, &kept, container] {
        // The returned size is the one stored with the layout, and goes into the report alone;
        // nothing here resizes the view to it.
        const PointF size = container->RestoreLayout(kept);
        page.Report(L"Layout restored; it was kept at a size of " + ToText(size.x) + L" x " + ToText(size.y));
    });
    page.AddAction(L"Zoom back to 1", [&page, container] {
        // Resets both axes, which can differ because the wheel can zoom width and height
        // separately.
        container->SetScale({1, 1});
        page.Report(L"Zoom back to 1");
    });
}

} // namespace gallery
