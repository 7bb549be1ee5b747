#include "ArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/controls/base/UI_ControlView.h>

namespace qelui::ui {
namespace {

using controls::UI_ControlView;

class BaseAdaptersTest : public ArchiveTest {};

TEST_F(BaseAdaptersTest, AControlInAViewRoundTripsWithEveryKeyAwayFromItsDefault)
{
    const UI_NodePtr root = Make(GetUI_SubViewAdapter());
    root->UI_SetLocalRectF({0, 0, 300, 200});
    auto* rootView = static_cast<UI_SubView*>(root.get());
    rootView->UI_SetLayoutsChildren(true);
    rootView->UI_SetLayoutBinding(kBindStretch);
    rootView->UI_SetSubViewLayoutFlags(Flags<unsigned char>{0x0A});
    root->UI_SetNodeID("root");
    root->UI_SetToolTip(L"Settings", 400);
    root->UI_Show(true);

    const auto control = Make<UI_ControlView>(GetUI_ControlViewAdapter(), root);
    control->UI_SetLocalRectF({10.5f, 20, 30, 40.25f});
    control->UI_Show(true);
    control->UI_SetNodeID("control");
    control->UI_SetToolTip(L"Press here", 400);
    control->SetDisabled(true);
    control->SetDownState(true);
    control->SetWantsKeyboardFocus(true);
    control->SetSuppressFocusDrawing(true);
    static_cast<UI_SubView&>(*control).UI_SetLayoutBinding(kBindMoveWithRight);
    static_cast<UI_SubView&>(*control).UI_SetSubViewLayoutFlags(Flags<unsigned char>{0x0F});
    static_cast<UI_SubView&>(*control).UI_SetLayoutsChildren(true);

    EXPECT_THAT(KeysAtDefault(control), ::testing::IsEmpty());
    const RoundTrip trip = RoundTripOf(root);
    EXPECT_EQ(trip.rewritten, trip.written);
    ASSERT_EQ(trip.Root()->ChildSize(), 1u);
    EXPECT_EQ(trip.ids.at("control"), trip.Root()->ChildGet(0).get());
}

} // namespace
} // namespace qelui::ui
