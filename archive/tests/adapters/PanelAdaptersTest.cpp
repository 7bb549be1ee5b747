/*
 * Checks how panels, meaning scrollers, sections, splitters, boxes, tabs and radio groups, are
 * archived together with the children they hold. One large test fills a tree with values away from
 * the defaults, sends it through a round trip and then looks at where the children hang in the
 * rebuilt tree. The others start from hand-made descriptions or call the adapters directly, to pin
 * down which children are written, how a splitter assigns its panes, what a section view does with
 * missing keys and how an adapter treats a node of another class.
 */
#include "ArchiveTest.h"
#include "ArchiveText.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/adapters/PanelAdapters.h>
#include <qelui/archive/base/ArchiveKeys.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/controls/buttons/UI_RadioGroup.h>
#include <qelui/controls/labels/UI_OutlineBox.h>
#include <qelui/controls/scrolling/UI_ScrollView.h>
#include <qelui/controls/scrolling/UI_SectionView.h>
#include <qelui/controls/scrolling/UI_SplitterView.h>
#include <qelui/controls/scrolling/UI_TabStop.h>
#include <qelui/controls/tabs/UI_TabContainer.h>
#include <qelui/controls/tabs/UI_TabView.h>
#include <qelui/controls/tabs/UI_TabWell.h>

namespace qelui::ui {
namespace {

using namespace archivetext;
using namespace controls;
using limner::ColorRGBA;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using SplitDirection = UI_SplitterView::SplitDirection;

// The static helpers cover the key levels that the panels share, so a test sets by hand just what
// its own class adds. Build serves the tests that start from a description instead of live nodes.
class PanelAdaptersTest : public ArchiveTest {
protected:
    /// Sets the keys of the node and sub-view levels away from their defaults.
    static void SetViewKeys(UI_Node& node, const StdString& id, const RectF& frame)
    {
        // Casting to a reference throws for a node that is no sub view, so a wrong node fails the
        // test instead of being skipped. The values below must differ from the defaults of their
        // keys, since the round-trip test expects KeysAtDefault to find nothing; a new key at this
        // level needs a line here too.
        auto& view = dynamic_cast<UI_SubView&>(node);
        view.UI_SetLocalRectF(frame);
        view.UI_SetNodeID(id);
        // The tip is derived from the ID, so "section" gets "section tip". Texts that differ from
        // node to node make a mix-up between two nodes visible.
        view.UI_SetToolTip(AsciiToUTF16(id) + L" tip", 300);
        view.UI_Show(true);
        view.UI_SetLayoutBinding(kBindMoveWithRight);
        view.UI_SetSubViewLayoutFlags(Flags<unsigned char>{0x0F});
        view.UI_SetLayoutsChildren(true);
    }

    /// The same, and those of the control level.
    static void SetControlKeys(UI_ControlView& control, const StdString& id, const RectF& frame)
    {
        SetViewKeys(control, id, frame);
        control.SetDisabled(true);
        control.SetDownState(true);
        control.SetWantsKeyboardFocus(true);
        control.SetSuppressFocusDrawing(true);
    }

    /// A control as a child, through the parent's adapter.
    boost::intrusive_ptr<UI_ControlView> AddControl(const UI_NodePtr& parent, const StdString& id, const RectF& frame)
    {
        const auto control = Make<UI_ControlView>(GetUI_ControlViewAdapter(), parent);
        SetControlKeys(*control, id, frame);
        return control;
    }

    /// Builds a hand-made archive on a kept archive.
    UI_NodePtr Build(const PropList& archive)
    {
        mArchive->BuildFromPropList(archive, mIDs);
        return mArchive->GetRootNode();
    }

    // Build uses this archive and the map below again on a second call in the same test. A test
    // that builds several times makes its own pair for each build, as the one for section views
    // does.
    UI_NodeArchivePtr mArchive = MakeRef<UI_NodeArchive>();
    // Filled by Build with plain pointers, which own nothing. An entry may be used only while the
    // built tree is alive.
    UI_NodeIDMap mIDs;
};

TEST_F(PanelAdaptersTest, EveryPanelRoundTripsWithEveryKeyAwayFromItsDefault)
{
    const UI_NodePtr root = Make(GetUI_TransformSubViewAdapter());
    root->UI_SetLocalRectF({0, 0, 800, 600});

    const auto scroller = Make<UI_ScrollView>(GetUI_ScrollViewAdapter(), root);
    SetViewKeys(*scroller, "scroller", {0, 0, 200, 150});
    AddControl(scroller, "scrolled-1", {5, 5, 40, 20});
    // At 400 this child lies far below the 150 high scroller, so content out of sight has to be
    // archived as well.
    AddControl(scroller, "scrolled-2", {5, 400, 40, 20});

    const auto section = Make<UI_SectionView>(GetUI_SectionViewAdapter(), root);
    SetViewKeys(*section, "section", {210, 0, 200, 120});
    section->SetLabel(L"Details");
    // False is the value that moves these flags: a section view built without the keys comes out
    // user-openable, opened and with a border.
    section->SetUserOpenable(false);
    section->SetOpened(false);
    section->SetHeaderHeight(24);
    section->SetLabelOffsetX(7.5f);
    section->SetShowBorder(false);
    section->SetContentFillColor({0.2f, 0.4f, 0.6f, 1});
    AddControl(section, "in-section", {4, 4, 30, 20});

    // The bottom-right pane is set first: the panes must keep their places.
    const auto splitter = Make<UI_SplitterView>(GetUI_SplitterViewAdapter(), root);
    SetViewKeys(*splitter, "splitter", {420, 0, 200, 100});
    const auto pane = [&](const StdString& id) {
        // Made without a parent, because a pane gets its place from the splitter's setters and not
        // by being added as a child.
        const auto view = Tag(MakeRef<UI_SubView>(), GetUI_SubViewAdapter());
        view->UI_SetNodeID(id);
        return view;
    };
    const auto right = pane("right");
    splitter->SetBottomRightView(right);
    const auto left = pane("left");
    splitter->SetTopLeftView(left);
    splitter->SetSplitDirection(SplitDirection::Vertical);
    // The view's own default fraction has to differ from the default of the key, or the
    // KeysAtDefault check below would list it.
    splitter->SetSplitPercentage(UI_SplitterView::kDefaultFraction);

    const auto box = Make<UI_OutlineBox>(GetUI_OutlineBoxAdapter(), root);
    SetControlKeys(*box, "box", {0, 160, 150, 100});
    box->SetCornerRadius(4.5f);
    AddControl(box, "boxed", {10, 10, 50, 20});

    const auto tabs = Make<UI_TabContainer>(GetUI_TabContainerAdapter(), root);
    SetViewKeys(*tabs, "tabs", {160, 160, 240, 160});
    // The page goes under the root and not into the tab container. A container writes no children,
    // so a page inside it would be missing from the archive and from the checks.
    const auto page = Make<UI_TabView>(GetUI_TabViewAdapter(), root);
    SetViewKeys(*page, "page", {410, 160, 100, 100});
    page->SetName(L"General");
    AddControl(page, "on-page", {2, 2, 20, 20});

    const auto well = Make<UI_TabWell>(GetUI_TabWellAdapter(), root);
    SetViewKeys(*well, "well", {0, 330, 300, 22});
    const auto ruler = Make<UI_TabStop>(GetUI_TabStopAdapter(), root);
    SetControlKeys(*ruler, "ruler", {0, 360, 300, 20});

    const auto group = Make<UI_RadioGroup>(GetUI_RadioGroupAdapter(), root);
    SetControlKeys(*group, "group", {310, 330, 150, 150});
    AddControl(group, "member", {6, 6, 100, 16});

    // A key left at its default would weaken the comparison below: if it got lost, the rebuilt
    // node would hold the same value anyway. The trace names the panel that still has such a key.
    for (const UI_NodePtr& node : std::vector<UI_NodePtr>{scroller, section, splitter, box, tabs, page, well, ruler, group}) {
        SCOPED_TRACE(node->UI_GetNodeID());
        EXPECT_THAT(KeysAtDefault(node), IsEmpty());
    }

    const RoundTrip trip = RoundTripOf(root);
    // Equal texts show that nothing was lost in writing, but not where the children hang in the
    // live tree. The checks that follow look at the rebuilt nodes for that, found by their IDs.
    EXPECT_EQ(trip.rewritten, trip.written);

    // The children went back where they were: into the content views, and the panes to their places.
    const auto& builtScroller = dynamic_cast<UI_ScrollView&>(*trip.ids.at("scroller"));
    EXPECT_EQ(builtScroller.GetContentView()->ChildSize(), 2u);
    EXPECT_EQ(trip.ids.at("scrolled-2")->UI_GetParentNode(), builtScroller.GetContentView());
    const auto& builtSection = dynamic_cast<UI_SectionView&>(*trip.ids.at("section"));
    EXPECT_EQ(trip.ids.at("in-section")->UI_GetParentNode(), builtSection.GetContentView().get());
    const auto& builtSplitter = dynamic_cast<UI_SplitterView&>(*trip.ids.at("splitter"));
    EXPECT_EQ(builtSplitter.GetTopLeftView().get(), trip.ids.at("left"));
    EXPECT_EQ(builtSplitter.GetBottomRightView().get(), trip.ids.at("right"));
    EXPECT_EQ(builtSplitter.GetSplitDirection(), SplitDirection::Vertical);
    // The panes were given no frame in this test, so equal frames show that the rebuilt splitter
    // lays them out as the original does.
    for (const auto& [id, original] : {std::pair("left", left), std::pair("right", right)})
        EXPECT_EQ(trip.ids.at(id)->UI_GetLocalRectF(/*inParent=*/true), original->UI_GetLocalRectF(/*inParent=*/true));
    EXPECT_EQ(trip.ids.at("member")->UI_GetParentNode(), trip.ids.at("group"));

    // The content views themselves are never written.
    EXPECT_THAT(trip.written, Not(HasSubstr("UI_ScrollTransformView")));
}

TEST_F(PanelAdaptersTest, TabContainersWellsAndRulersWriteNoChildren)
{
    struct Case {
        const UI_NodeAdapterBase* adapter;
        // How a class takes its child: the tab container through AddTab, the other two through the
        // plain child list.
        std::function<void(const UI_NodePtr& node, const UI_NodePtr& child)> adopt;
    };
    const Case cases[] = {
        {GetUI_TabContainerAdapter(),
         [](const UI_NodePtr& node, const UI_NodePtr& child) {
             dynamic_cast<UI_TabContainer&>(*node).AddTab(boost::dynamic_pointer_cast<UI_TabView>(child));
         }},
        {GetUI_TabWellAdapter(), [](const UI_NodePtr& node, const UI_NodePtr& child) { node->ChildPushBack(child); }},
        {GetUI_TabStopAdapter(), [](const UI_NodePtr& node, const UI_NodePtr& child) { node->ChildPushBack(child); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(UTF16to8(c.adapter->GetName()));
        const UI_NodePtr node = Make(c.adapter);
        // The child has an adapter and could be written by itself, so its absence from the text is
        // the parent adapter's doing.
        const auto child = Tag(MakeRef<UI_TabView>(), GetUI_TabViewAdapter());
        c.adopt(node, child);
        const StdString xml = Write(node);
        EXPECT_THAT(xml, Not(HasSubstr("<key>children</key>")));
        EXPECT_THAT(xml, Not(HasSubstr("UI_TabView")));
    }
}

TEST_F(PanelAdaptersTest, ASplitterTakesItsFirstChildAndItsLastAsPanes)
{
    // Three children for two places. The first goes to the top left, the second to the bottom
    // right, and the third then replaces the second, which leaves two children.
    const PropList root = Describe(GetUI_SplitterViewAdapter(), "splitter",
                                   {Describe(GetUI_SubViewAdapter(), "first"), Describe(GetUI_SubViewAdapter(), "second"),
                                    Describe(GetUI_SubViewAdapter(), "third")});
    const UI_NodePtr built = Build(ArchiveOf(root));
    auto& splitter = dynamic_cast<UI_SplitterView&>(*built);
    EXPECT_EQ(splitter.GetTopLeftView().get(), mIDs.at("first"));
    EXPECT_EQ(splitter.GetBottomRightView().get(), mIDs.at("third"));
    EXPECT_EQ(splitter.ChildSize(), 2u);
    // The replaced pane leaves no entry behind.
    EXPECT_FALSE(mIDs.contains("second"));
    // A section without "splitHorizontal", as one with false, puts the panes side by side.
    EXPECT_EQ(splitter.GetSplitDirection(), SplitDirection::Vertical);

    // Removing through the adapter: a pane empties its place, another child leaves the splitter's own children.
    const UI_SplitterViewAdapter& adapter = *GetUI_SplitterViewAdapter();
    const auto extra = MakeRef<UI_SubView>();
    // Added past the adapter, so it becomes a third child without being a pane. Removing it
    // through the adapter brings the count from three back to two and leaves both panes alone.
    splitter.ChildPushBack(extra);
    adapter.ChildRemove(built, extra);
    EXPECT_EQ(splitter.ChildSize(), 2u);
    // This child is a pane, so its place must be empty afterwards and not just the child list
    // shorter. The bottom-right pane is the one child left.
    adapter.ChildRemove(built, splitter.GetTopLeftView());
    EXPECT_FALSE(splitter.GetTopLeftView());
    EXPECT_EQ(splitter.ChildSize(), 1u);
    // The next child fills the empty place first.
    const auto again = MakeRef<UI_SubView>();
    adapter.ChildPushBack(built, again);
    EXPECT_EQ(splitter.GetTopLeftView(), again);
    // The refilled pane must also come first in the child list, ahead of the bottom-right pane
    // that was there before it.
    EXPECT_EQ(splitter.ChildGet(0), again);
}

TEST_F(PanelAdaptersTest, ASectionViewSectionFillsWhatItLacks)
{
    struct Case {
        const char* name;
        std::function<void(PropList& section)> edit;
        ColorRGBA fill;
    };
    // A missing colour differs from an incomplete one. Without the list the fill is opaque black,
    // while a list that holds just red reads the other channels as 0, alpha included, and gives
    // {1, 0, 0, 0}.
    const Case cases[] = {
        {"no colour", [](PropList&) {}, {0, 0, 0, 1}},
        {"only red",
         [](PropList& section) { archivekeys::NewTypedList(section, "contentFillColor", archivekeys::ListType::Color)
                                     .SetValue("red", 1.0f); },
         {1, 0, 0, 0}},
        {"a whole colour",
         [](PropList& section) { archivekeys::WriteColorList(section, "contentFillColor", {0.2f, 0.4f, 0.6f, 1}); },
         {0.2f, 0.4f, 0.6f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PropList root = Describe(GetUI_SectionViewAdapter(), "section");
        // A reference into the description, so that the edits below change what ArchiveOf(root)
        // hands to the build.
        PropList& section = SectionOf(root, GetUI_SectionViewAdapter()->GetName());
        // The label is a key with its text after the equals sign. After the build the view must
        // show that text, "OK".
        section.SetValue("label", UTF16String(L"($$$/qelui/dialogs/OK=OK)"));
        c.edit(section);
        // A new archive and map for each case, so that no node or ID from the case before can meet
        // the expectations.
        UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>();
        UI_NodeIDMap ids;
        archive->BuildFromPropList(ArchiveOf(root), ids);
        auto& view = dynamic_cast<UI_SectionView&>(*archive->GetRootNode());
        EXPECT_EQ(view.GetContentFillColor(), c.fill);
        EXPECT_TRUE(view.GetUserOpenable());
        EXPECT_TRUE(view.GetOpened());
        // Keys that the library always writes keep the view's own values when missing.
        EXPECT_EQ(view.GetHeaderHeight(), UI_SectionView::kDefaultHeaderHeight);
        EXPECT_TRUE(view.GetShowBorder());
        EXPECT_EQ(view.GetLabelText(), L"OK");
    }

    // Written, the colour is a colour list.
    const auto view = Make<UI_SectionView>(GetUI_SectionViewAdapter());
    view->SetContentFillColor({0.2f, 0.4f, 0.6f, 1});
    PropList written;
    // The adapter is called directly, so the list holds the keys of this class at the top level,
    // without the archive's structure around them.
    GetUI_SectionViewAdapter()->GetProperties(view, written, /*omitChoiceItems=*/true);
    const PropList* color = written.GetSubList("contentFillColor");
    ASSERT_TRUE(color);
    // Starts at a value other than the expected one, so that a failed read cannot pass for a
    // match.
    std::int32_t type = 0;
    EXPECT_TRUE(color->GetValue(".aptype", type));
    EXPECT_EQ(type, 3);
    // ElementsAre wants exactly these five keys in this order, so an extra or missing channel
    // fails too.
    EXPECT_THAT(color->GetKeys(), ElementsAre(".aptype", "alpha", "blue", "green", "red"));
}

TEST_F(PanelAdaptersTest, EachClassFindsItsAdapterAndOtherClassesAreLeftAlone)
{
    struct Case {
        UI_NodePtr node;
        const UI_NodeAdapterBase* adapter;
    };
    // The nodes are made without a tag, which leaves the lookup nothing but their class to go by.
    const Case cases[] = {
        {MakeRef<UI_ScrollView>(), GetUI_ScrollViewAdapter()},
        {MakeRef<UI_SectionView>(), GetUI_SectionViewAdapter()},
        {MakeRef<UI_SplitterView>(), GetUI_SplitterViewAdapter()},
        {MakeRef<UI_OutlineBox>(), GetUI_OutlineBoxAdapter()},
        {MakeRef<UI_TabContainer>(), GetUI_TabContainerAdapter()},
        {MakeRef<UI_TabView>(), GetUI_TabViewAdapter()},
        {MakeRef<UI_TabWell>(TabItemActionCallback(), true), GetUI_TabWellAdapter()},
        {MakeRef<UI_TabStop>(), GetUI_TabStopAdapter()},
        {MakeRef<UI_RadioGroup>(), GetUI_RadioGroupAdapter()},
    };
    // A plain control is a base of some of these classes, the outline box for one. An adapter that
    // tested for the control level alone would wrongly accept it.
    const auto stranger = MakeRef<UI_ControlView>();
    const auto child = MakeRef<UI_SubView>();
    for (const Case& c : cases) {
        SCOPED_TRACE(UTF16to8(c.adapter->GetName()));
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(c.node.get()), c.adapter);
        EXPECT_TRUE(c.adapter->DoesWorkWithNode(c.node));
        EXPECT_FALSE(c.adapter->DoesWorkWithNode(stranger));
        // A node of another class, as a host's factory may give, is read and written as nothing.
        PropList section;
        c.adapter->GetProperties(stranger, section, /*omitChoiceItems=*/true);
        EXPECT_TRUE(section.IsEmpty());
        // No expectation follows: these two calls pass by returning normally for a node of the
        // wrong class.
        c.adapter->SetProperties(stranger, section);
        c.adapter->Localize(stranger);
    }
    // The content-view and pane adapters give a stranger no children and take none.
    for (const UI_NodeAdapterBase* adapter : std::initializer_list<const UI_NodeAdapterBase*>{
             GetUI_ScrollViewAdapter(), GetUI_SectionViewAdapter(), GetUI_SplitterViewAdapter()}) {
        adapter->ChildPushBack(stranger, child);
        EXPECT_EQ(stranger->ChildSize(), 0u);
        // Equal iterators mean an empty range, so a loop over a stranger's children ends at once.
        EXPECT_EQ(adapter->ChildBegin(stranger), adapter->ChildEnd(stranger));
    }
    EXPECT_EQ(GetUI_SectionViewAdapter()->GetDefaultSize(), PointF(200, 100));
    EXPECT_EQ(GetUI_TabContainerAdapter()->GetDefaultSize(), PointF(240, 160));
    EXPECT_EQ(GetUI_ScrollViewAdapter()->GetDefaultSize(), PointF(80, 19));
}

} // namespace
} // namespace qelui::ui
