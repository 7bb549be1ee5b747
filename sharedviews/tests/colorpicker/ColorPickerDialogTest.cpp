/*
 * Runs the colour picker dialog modally and works it with simulated clicks from a call scheduled
 * inside its loop. The fixture builds the dialog once for each test and reaches through it to the
 * picker's controls. The tests compare the dialog's colour with what its callback heard, and read
 * the response after the loop has ended.
 */
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/sharedviews/colorpicker/ColorPickerDialog.h>
#include <qelui/testing/ModalWatchdog.h>
#include <qelui/testing/UITest.h>

namespace qelui::sharedui {
namespace {

using namespace controls;
using namespace limner;
using namespace qelui::testing;
using namespace ui;

constexpr ColorRGBA kGrey = ColorPickerDialog::kOpeningColor;

class ColorPickerDialogTest : public WindowTest {
protected:
    ColorPickerDialogPtr mDialog =
        MakeRef<ColorPickerDialog>(mManager.GetOSDrawSupplier(), mWindow.get(), /*hdrSupported=*/false);
    // Bound through mDialog, so it must stay declared after it: members are initialised in the
    // order of declaration.
    UI_ColorPickerControlsContainer& mPicker = *mDialog->GetControlsContainer();

    UI_Node& Child(const char* id) { return *mPicker.GetContentView()->UI_ChildGetFromID(id); }
    ColorPickerChipView& Chip()
    {
        return dynamic_cast<ColorPickerChipView&>(Child(UI_ColorPickerControlsContainer::kChipViewID));
    }
    // Found by position, so a change in the order of the container's children would make this
    // another node.
    UI_Node& CancelButton() { return *mDialog->GetDialogViewContainer()->ChildGet(2); }

    /// Runs the dialog while `act` works it, and answers its response.
    UI_Dialog::Response RunWhile(const std::function<void(InputDriver&)>& act)
    {
        const ModalWatchdog watchdog;
        // RunModal blocks until the dialog closes, so the call has to be set up beforehand, and
        // `act` must end by closing the dialog.
        const DelayedCall call([&] {
            InputDriver input(*mDialog, InputRoute::System);
            act(input);
        });
        mDialog->RunModal();
        EXPECT_TRUE(call.HasRun());
        return mDialog->GetDialogViewContainer()->GetResponse();
    }
};

TEST_F(ColorPickerDialogTest, OpensOnGreyInRedModeWithRedFocused)
{
    EXPECT_EQ(mDialog->UI_GetNodeID(), ColorPickerDialog::kNodeID);
    EXPECT_EQ(mDialog->GetColorRGB(), kGrey);
    EXPECT_EQ(mPicker.GetConstModel().GetMode(), TamixColorPickerMode::Red);
    EXPECT_EQ(Chip().GetInitColor(), kGrey);
    UI_Node* focused = nullptr;
    RunWhile([&](InputDriver& input) {
        // Read before the click on Cancel, while the focus is still where the opening put it.
        focused = mManager.GetKeyboardFocusLeafNode();
        input.Click(CancelButton());
    });
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->UI_GetNodeID(), "Red");
}

TEST_F(ColorPickerDialogTest, CancelLeavesTheLastColourWhichTheHostHeardOfAtOnce)
{
    const ColorRGBA host{0.9f, 0.1f, 0.3f, 0.2f};
    mDialog->SetColor(host);
    EXPECT_EQ(mDialog->GetColorRGB(), ColorRGBA(0.9f, 0.1f, 0.3f, 1)) << "alpha is always 1";
    EXPECT_EQ(Chip().GetColor(), host);
    EXPECT_EQ(Chip().GetInitColor(), kGrey) << "the lower half keeps the grey";

    std::vector<ColorRGBA> heard;
    // The callback refers to the local `heard`, and mDialog outlives this body. Declared after
    // `heard`, this list is destroyed before it.
    utility::NotifyFunctionList held{/*clearOnDestroy=*/true};
    mDialog->InstallColorChangedFunction(held.Add([&] { heard.push_back(mDialog->GetColorRGB()); }));
    std::vector<ColorRGBA> seen;
    const auto response = RunWhile([&](InputDriver& input) {
        UI_Node& square = Child(UI_ColorPickerControlsContainer::kSquareViewID);
        input.Click(square, {40, 60});
        seen.push_back(mDialog->GetColorRGB());
        input.Click(Chip(), {20, 60}); // the lower half: back to the grey
        seen.push_back(mDialog->GetColorRGB());
        input.Click(square, {100, 30});
        seen.push_back(mDialog->GetColorRGB());
        input.Click(CancelButton());
    });
    EXPECT_EQ(response, UI_Dialog::Response::Cancel);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], kGrey);
    EXPECT_NE(seen[2], kGrey);
    // Three clicks change the colour and Cancel adds no call. Equal lists also show that the
    // dialog already answers the new colour when the callback runs.
    EXPECT_EQ(heard, seen) << "one call for each change, during the run";
    EXPECT_EQ(mDialog->GetColorRGB(), seen[2]) << "Cancel restores nothing";
}

} // namespace
} // namespace qelui::sharedui
