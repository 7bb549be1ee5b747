/*
 * Runs the Windows colour chooser as a modal dialog and keeps its answer. RunModal blocks the
 * owner windows, passes colour and position in a CHOOSECOLORW record, and restores the windows
 * when it leaves. The hook PlaceOnOpening moves the chooser once, at its initialisation, to the
 * point that PlaceChooser works out.
 */
#include <qelui/sharedviews/colorpicker/OS_ColorPicker.h>

#include <qelui/core/utility/ScExit.h>
#include <qelui/dialogs/navigation/OS_NavigationDialog.h>
#include <qelui/drawing/helpers/ColorConversions.h>
#include <qelui/platform/win32/Conversions.h>
#include <qelui/ui/node/UI_NodeManager.h>

#include <commdlg.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qelui::sharedui {

using limner::ColorRGBA;

namespace {

// Without CC_RGBINIT the chooser would ignore the initial rgbResult, and without CC_ENABLEHOOK it
// would not call PlaceOnOpening.
constexpr DWORD kChooserFlags = CC_RGBINIT | CC_FULLOPEN | CC_ENABLEHOOK;
constexpr std::size_t kCustomColorCount = 16;

/// The colours that the user defines, kept for the next runs.
std::array<COLORREF, kCustomColorCount>& CustomColors()
{
    // Static because the chooser writes the user's edits back through lpCustColors. They last as
    // long as the process and start out black.
    static std::array<COLORREF, kCustomColorCount> sColors{};
    return sColors;
}

/// The conversion to the platform's form wraps what lies outside 0 .. 1, so an HDR red of 1.2 would open as 50.
ColorRGBA ClampedForChooser(ColorRGBA color)
{
    for (float* channel : {&color.red, &color.green, &color.blue, &color.alpha})
        *channel = std::isnan(*channel) ? 0.0f : std::clamp(*channel, 0.0f, 1.0f);
    return color;
}

UINT_PTR CALLBACK PlaceOnOpening(HWND chooser, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return 0;
    // At WM_INITDIALOG lParam points to the record given to ChooseColorW, whose lCustData carries
    // the address of mPosition.
    const auto* const record = reinterpret_cast<const CHOOSECOLORW*>(lParam);
    const auto* const position = record ? reinterpret_cast<const Point32*>(record->lCustData) : nullptr;
    RECT frame{};
    GetWindowRect(chooser, &frame);
    const Rect32 own = utility::WINtoQEL(frame);
    RECT parentFrame{};
    const HWND parent = GetParent(chooser);
    const Rect32 outer = parent && GetWindowRect(parent, &parentFrame) ? utility::WINtoQEL(parentFrame) : Rect32();
    const Point32 origin = OS_ColorPicker::PlaceChooser(own, parent ? &outer : nullptr,
                                                        {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)},
                                                        position ? *position : OS_ColorPicker::kCentered);
    MoveWindow(chooser, origin.x, origin.y, own.width, own.height, /*bRepaint=*/FALSE);
    return 0; // The chooser's own handling runs as well.
}

} // namespace

ColorInterface::ColorInterface(const limner::SupplierInterface*, ui::UI_Node*, bool) {}

ColorInterface::~ColorInterface() = default;

OS_ColorPicker::OS_ColorPicker(const Point32& position, const ColorRGBA& color, const ColorRGBA& result,
                               ui::UI_Node* parent)
    : mColor(color), mResult(result), mParent(parent), mPosition(position)
{}

OS_ColorPicker::~OS_ColorPicker() = default;

// An explicit position wins. Otherwise the chooser is centred on the parent, but only if the
// parent is larger in both directions, else on the screen. A 600 x 400 chooser over a 1000 x 800
// parent at 100, 100 goes to 300, 300.
Point32 OS_ColorPicker::PlaceChooser(const Rect32& chooser, const Rect32* parent, const Point32& screenSize,
                                     const Point32& position)
{
    if (position != kCentered)
        return position;
    if (parent && parent->width > chooser.width && parent->height > chooser.height)
        return {parent->x + (parent->width - chooser.width) / 2, parent->y + (parent->height - chooser.height) / 2};
    return {(screenSize.x - chooser.width) / 2, (screenSize.y - chooser.height) / 2};
}

void OS_ColorPicker::RunModal()
{
    const ui::UI_NodeManager::SetModalWindow modal(ui::UI_NodeManager::Get(), nullptr);
    // Set before the chooser opens, so that a cancelled or failed run leaves the initial colour,
    // unclamped, and kNotAccepted.
    mResult = mColor;
    mResponse = kNotAccepted;

    // Read before the owners are disabled, as that and the chooser can change the active window.
    const HWND active = GetActiveWindow();
    dialogs::WindowStates states;
    const HWND owner = dialogs::DisableOwnerWindowsForNativeModal(mParent, states);
    // Runs on every way out, exceptions included. The owners are enabled before activation goes
    // back, and IsWindow covers a window destroyed while the chooser was open.
    const qelcore::utility::ScExit restore([&] {
        if (owner)
            dialogs::ReenableOwnerWindows(states);
        SetActiveWindow(IsWindow(active) ? active : nullptr);
    });

    CHOOSECOLORW record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.rgbResult = utility::QELtoWIN(ClampedForChooser(mColor));
    record.lpCustColors = CustomColors().data();
    record.Flags = kChooserFlags;
    record.lCustData = reinterpret_cast<LPARAM>(&mPosition);
    record.lpfnHook = PlaceOnOpening;
    if (ChooseColorW(&record)) {
        // A COLORREF has 8 bits per channel and no alpha, so even a colour accepted untouched can
        // differ from mColor.
        mResult = utility::WINtoQEL(record.rgbResult);
        mResponse = kAccepted;
    }
}

} // namespace qelui::sharedui
