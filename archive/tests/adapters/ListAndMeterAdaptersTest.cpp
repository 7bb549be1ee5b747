/*
 * Tests the adapters of list, tree, path bar, level meter and progress bar, through full round
 * trips and through sections applied directly. They separate what an archive keeps, such as a
 * meter's thresholds and level, from what it leaves to the host, such as list items and tree
 * columns. Sections with absent keys must put a used control back to its defaults.
 */
#include "ControlRoundTrip.h"

#include <qelui/archive/adapters/ListAdapters.h>
#include <qelui/archive/adapters/MeterAdapters.h>
#include <qelui/controls/lists/UI_ListBox.h>
#include <qelui/controls/meters/UI_LevelMeter.h>
#include <qelui/controls/meters/UI_ProgressBar.h>
#include <qelui/controls/popups/UI_PathBar.h>
#include <qelui/controls/tree/UI_MultiColumnTree.h>

namespace qelui::ui {
namespace {

using namespace controls;
using qelcore::proplist::PropList;

// Above 2147483647, so a detour through a signed 32-bit integer would change it.
constexpr unsigned long kLargestClipIndicator = 4294967295u;

class ListAndMeterAdaptersTest : public ControlRoundTripTest {};

TEST_F(ListAndMeterAdaptersTest, EveryClassRoundTripsWithEveryKeyAwayFromItsDefault)
{
    // For classes whose settings in this test come just from the levels shared by the table.
    const auto nothingMore = [](UI_Node&) {};
    ExpectEachRoundTrips({
        {GetUI_ListBoxAdapter(), nothingMore},
        {GetUI_MultiColumnTreeAdapter(),
         SetUpAs<UI_MultiColumnTree>([](UI_MultiColumnTree& tree) { tree.SetWantsKeyboardFocus(true); })},
        {GetUI_PathBarAdapter(), nothingMore},
        {GetUI_LevelMeterAdapter(), SetUpAs<UI_LevelMeter>([](UI_LevelMeter& meter) {
             meter.SetOrientation(false);
             meter.SetShowClipIndicator(false);
             meter.SetClipIndicatorSize(kLargestClipIndicator);
             meter.SetLevel(0.5f);
             // Both thresholds differ from the 0.625 and 0.9375 that a section without these keys
             // gives.
             meter.SetCautionThreshold(0.5f);
             meter.SetWarningThreshold(0.8f);
         })},
        {GetUI_ProgressBarAdapter(), SetUpAs<UI_ProgressBar>([](UI_ProgressBar& bar) { bar.SetProgress(30, 120); })},
    });
}

TEST_F(ListAndMeterAdaptersTest, ARebuiltMeterShowsTheLevelThatWasWritten)
{
    // The meter answers where its bar is, but takes linear levels: a round trip must not move the bar.
    for (const float linear : {0.0f, 0.01f, 0.25f, 0.5f, 1.0f}) {
        SCOPED_TRACE(linear);
        const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
        const auto meter = Make<UI_LevelMeter>(GetUI_LevelMeterAdapter(), root);
        meter->SetLevel(linear);
        const RoundTrip trip = RoundTripOf(root);
        const auto* built = dynamic_cast<UI_LevelMeter*>(trip.Root()->ChildGet(0).get());
        ASSERT_TRUE(built);
        // Compared with the first meter's answer and not with the linear input, because GetLevel
        // gives the place of the bar. The tolerance allows for rounding in the conversion there
        // and back.
        EXPECT_NEAR(built->GetLevel(), meter->GetLevel(), 1e-6f);
    }
}

TEST_F(ListAndMeterAdaptersTest, SectionsWithoutKeysResetMeterProgressAndFocus)
{
    const auto meter = MakeRef<UI_LevelMeter>();
    // The setters move the meter away from its defaults, so that the values checked below must
    // come from the section.
    meter->SetShowClipIndicator(false);
    meter->SetClipIndicatorSize(9);
    meter->SetCautionThreshold(0.2f);
    meter->SetWarningThreshold(0.3f);
    meter->SetLevel(0.8f);
    // Names one key, to show that a key present is obeyed while the absent ones are reset.
    PropList horizontal;
    horizontal.SetValue("isVertical", false);
    GetUI_LevelMeterAdapter()->SetProperties(meter, horizontal);
    EXPECT_FALSE(meter->IsOrientationVertical());
    EXPECT_TRUE(meter->GetShowClipIndicator());
    EXPECT_EQ(meter->GetClipIndicatorSize(), 4u);
    EXPECT_EQ(meter->GetLevel(), 0);
    EXPECT_EQ(meter->GetCautionThreshold(), 0.625f);
    EXPECT_EQ(meter->GetWarningThreshold(), 0.9375f);

    const auto bar = MakeRef<UI_ProgressBar>();
    // Amount and total share one setter, and both must return to zero.
    bar->SetProgress(30, 120);
    GetUI_ProgressBarAdapter()->SetProperties(bar, PropList());
    EXPECT_EQ(bar->GetAmount(), 0u);
    EXPECT_EQ(bar->GetTotal(), 0u);

    const auto tree = MakeRef<UI_MultiColumnTree>();
    tree->SetWantsKeyboardFocus(true);
    GetUI_MultiColumnTreeAdapter()->SetProperties(tree, PropList());
    EXPECT_FALSE(tree->GetWantsKeyboardFocus());
}

TEST_F(ListAndMeterAdaptersTest, BuiltListsAndTreesAreEmptyAndReadyForTheHost)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    const auto list = Make<UI_ListBox>(GetUI_ListBoxAdapter(), root);
    // The item and the three columns below exist when the tree is written, yet the rebuilt list
    // has no items and the rebuilt tree one column.
    ASSERT_TRUE(list->AppendItem(L"Not archived").first);
    Make<UI_MultiColumnTree>(GetUI_MultiColumnTreeAdapter(), root)->SetNumberOfColumns(3);
    const RoundTrip trip = RoundTripOf(root);
    ASSERT_EQ(trip.Root()->ChildSize(), 2u);

    auto& builtList = dynamic_cast<UI_ListBox&>(*trip.Root()->ChildGet(0));
    EXPECT_EQ(builtList.CountItems(), 0u);
    // Being empty isn't enough: the host must be able to fill the rebuilt list.
    EXPECT_TRUE(builtList.AppendItem(L"From the host").first);
    EXPECT_EQ(dynamic_cast<UI_MultiColumnTree&>(*trip.Root()->ChildGet(1)).GetNumberOfColumns(), 1u);
}

TEST_F(ListAndMeterAdaptersTest, EachClassFindsItsAdapterByType)
{
    // The nodes are made directly, not by their adapters, so the lookup has just the node's type
    // to go by.
    const std::pair<UI_NodePtr, const UI_NodeAdapterBase*> cases[] = {
        {MakeRef<UI_ListBox>(), GetUI_ListBoxAdapter()},
        {MakeRef<UI_MultiColumnTree>(), GetUI_MultiColumnTreeAdapter()},
        {MakeRef<UI_PathBar>(), GetUI_PathBarAdapter()},
        {MakeRef<UI_LevelMeter>(), GetUI_LevelMeterAdapter()},
        {MakeRef<UI_ProgressBar>(), GetUI_ProgressBarAdapter()},
    };
    for (const auto& [node, adapter] : cases) {
        SCOPED_TRACE(UTF16to8(adapter->GetName()));
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(node.get()), adapter);
    }
}

} // namespace
} // namespace qelui::ui
