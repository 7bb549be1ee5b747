/*
 * Wraps the colour picker in a dialog with OK and Cancel buttons. The constructor builds the whole
 * content and picks the first focus; after that the colour calls go straight to the picker, which
 * holds the state, so the dialog keeps no colour of its own to fall out of step.
 */
#include <qelui/sharedviews/colorpicker/ColorPickerDialog.h>

#include <qelui/controls/buttons/UI_TextButton.h>
#include <qelui/platform/utility/LocalizeString.h>

namespace qelui::sharedui {

using namespace controls;
using namespace limner;
using namespace ui;

namespace {

constexpr PointF kFrameSize{490, 300};
/// The mode button that has the focus when the dialog opens, as the picker opens in red mode.
constexpr std::size_t kFocusedModeButton = static_cast<std::size_t>(TamixColorPickerMode::Red);

// The frame is in the coordinates of the container that the caller adds the button to. The button
// is shown and made focusable here, so a caller has only to append it.
UI_TextButtonPtr MakeButton(const char* textKey, const RectF& frame)
{
    const auto button = MakeRef<UI_TextButton>();
    button->SetText(utility::LocalizeString(textKey));
    button->UI_SetLocalRectF(frame);
    button->UI_Show(true);
    button->SetWantsKeyboardFocus(true);
    return button;
}

} // namespace

ColorPickerDialog::ColorPickerDialog(const SupplierInterface* supplier, UI_Node* parent, bool hdrSupported)
    : UI_Dialog(supplier, utility::LocalizeString(kTitleKey), PointF(), kFrameSize, /*resizable=*/false, parent,
                /*center=*/true, /*plainPopup=*/false, /*opaqueBackground=*/true, /*buffered=*/true,
                /*windowStyle=*/0, kDialogStandard)
{
    UI_SetNodeID(kNodeID);
    Position();
    SetContentSize(kContentSize);

    const UI_DialogViewContainerPtr content = GetDialogViewContainer();
    // The picker starts on kOpeningColor in red mode. kFocusedModeButton has to name the same
    // mode, or the focus would open on a button other than the active one.
    mPicker = MakeRef<UI_ColorPickerControlsContainer>(kOpeningColor, TamixColorPickerMode::Red,
                                                       /*pixelScale=*/255.0, hdrSupported);
    mPicker->UI_SetLocalRectF(kPickerFrame);
    mPicker->UI_Show(true);
    content->ChildPushBack(mPicker);

    const UI_TextButtonPtr ok = MakeButton(kOkKey, kOkFrame);
    content->ChildPushBack(ok);
    const UI_TextButtonPtr cancel = MakeButton(kCancelKey, kCancelFrame);
    content->ChildPushBack(cancel);
    SetButtons(ok, cancel);

    // The picker itself takes the focus if the radio group is missing or too short for the index.
    // The mode's enum value serves as the child index, so the group's buttons must stay in enum
    // order.
    UI_NodePtr focus = mPicker;
    if (const UI_NodePtr group =
            mPicker->GetContentView()->UI_ChildGetFromID(UI_ColorPickerControlsContainer::kRadioGroupID);
        group && group->ChildSize() > kFocusedModeButton)
        focus = group->ChildGet(kFocusedModeButton);
    SetInitialFocus(focus);
}

ColorPickerDialog::~ColorPickerDialog() = default;

ColorRGBA ColorPickerDialog::GetColorRGB() const
{
    return mPicker->GetConstModel().GetColorRGB();
}

void ColorPickerDialog::SetColor(const ColorRGBA& color)
{
    mPicker->SetColor(color);
}

void ColorPickerDialog::InstallColorChangedFunction(UI_ColorPickerControlsContainer::ColorChangedFunction function)
{
    mPicker->InstallColorChangedFunction(std::move(function));
}

// The container follows the new bounds, while the picker and buttons keep the frames set in the
// constructor. Only the container is touched, so this also works for a size change that comes
// before mPicker is made.
void ColorPickerDialog::UI_SizeChanged(const RectF& bounds)
{
    UI_Dialog::UI_SizeChanged(bounds);
    GetDialogViewContainer()->UI_SetLocalRectF(bounds);
}

} // namespace qelui::sharedui
