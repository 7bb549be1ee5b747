/*
 * Checks how archives are turned into trees of nodes: which descriptions are skipped, in what
 * order adapters are called, and which ids end up in the caller's map. Two small adapters help:
 * one logs the builder's calls into the fixture, the other keeps just its latest child. Many tests
 * describe a tree with Recorded or Describe, wrap it with ArchiveOf and pass it to the fixture's
 * Build. Others use UI_NodeBuilder directly, to build repeatedly from one text or to pass a
 * drawing supplier. A recurring rule is that a failed build leaves the id map as it was.
 */
#include "ArchiveTest.h"
#include "ArchiveText.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/xml/Parser.h>
#include <qelui/drawing/resources/OS_ResourceManager.h>
#include <qelui/testing/ErrorMatchers.h>

#include <boost/numeric/conversion/cast.hpp>

#include <chrono>

namespace qelui::ui {
namespace {

using namespace archivetext;
using controls::UI_ControlView;
using qelui::testing::RaisesKey;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// The adapters register under these names and SectionOf finds their sections by them, so
// constructor and tests have to share the constants.
constexpr wchar_t kRecorderName[] = L"test::Recorder";
constexpr wchar_t kOnePaneName[] = L"test::OnePane";

/// A sub-view level that logs what the builder asks of it, with the id the node has at that moment.
class RecordingAdapter : public UI_NodeAdapterBase {
public:
    explicit RecordingAdapter(std::vector<StdString>& log)
        : UI_NodeAdapterBase(kRecorderName, GetUI_SubViewAdapter(), true, true), mLog(log)
    {}

    void SetProperties(UI_NodePtr node, const PropList&) const override { mLog.push_back("set"); }
    void Localize(UI_NodePtr node) const override { mLog.push_back("localize"); }
    // Taking the id at this moment shows that it has been set by the time of the final pass, and
    // makes the order of the nodes visible in the log.
    void Finalize(UI_NodePtr node) const override { mLog.push_back("finalize " + node->UI_GetNodeID()); }

protected:
    UI_NodePtr CreateNode() const override { return MakeRef<UI_SubView>(); }

private:
    // Being a reference, it lets the const overrides append to the log. The vector has to outlive
    // the adapter.
    std::vector<StdString>& mLog;
};

/// A view that holds one pane: each child that it takes replaces the one before, as a splitter's third pane does.
class OnePaneAdapter : public UI_NodeAdapterBase {
public:
    OnePaneAdapter() : UI_NodeAdapterBase(kOnePaneName, GetUI_SubViewAdapter(), true, true) {}

    void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const override
    {
        // Emptying the parent first means that a second child displaces the first, which is then
        // in no tree although it was fully read.
        parent->DeleteChildren();
        // This calls the node's own method and not this override, so it does not recurse.
        parent->ChildPushBack(std::move(child));
    }

protected:
    UI_NodePtr CreateNode() const override { return MakeRef<UI_SubView>(); }
};

class BuilderTest : public ArchiveTest {
protected:
    /// Builds on a kept archive, without a supplier.
    UI_NodePtr Build(const PropList& archive, const UI_NodeFactory& factory = {})
    {
        mArchive->BuildFromPropList(archive, mIDs, factory);
        return mArchive->GetRootNode();
    }

    PropList Recorded(const StdString& id, const std::vector<PropList>& children = {}) const
    {
        return Describe(&mRecorder, id, children);
    }

    // Declared before mRecorder, which holds a reference to it: members are constructed in this
    // order and destroyed in reverse.
    std::vector<StdString> mLog;
    const RecordingAdapter mRecorder{mLog};
    const OnePaneAdapter mOnePane;
    UI_NodeArchivePtr mArchive = MakeRef<UI_NodeArchive>();
    UI_NodeIDMap mIDs;
};

TEST_F(BuilderTest, SkipsWhatItCannotBuildAndFinalisesChildrenFirst)
{
    PropList hostChild = Recorded("host");
    hostChild.SetValue("className", UTF16String(L"host::Special"));
    PropList unknown = Describe(L"host::Unregistered", {GetUI_SubViewAdapter(), GetUI_NodeAdapter()}, "unknown",
                                {Recorded("below unknown")});
    PropList strange = Recorded("strange");
    SectionOf(strange, L"host::NoSuchLevel").SetValue("visible", false);

    PropList root = Recorded("root", {hostChild, unknown, strange});
    // Leave a gap: "child-1" goes, and the count claims one more than there are.
    PropList& children = *SectionOf(root, kRecorderName).GetSubList("children");
    children.Remove("child-1");
    children.SetValue("child-2", PropList::SubList(strange));
    // A count of 3 covers the indexes 0 to 2, so child-2 is still reached although there is no
    // child-1.
    children.SetValue("count", std::uint32_t{3});

    int factoryCalls = 0;
    // The factory is asked just for the description that carries a className; the recorder makes
    // the other nodes.
    const UI_NodePtr built = Build(ArchiveOf(root), [&](const UTF16String& className) -> UI_NodePtr {
        ++factoryCalls;
        EXPECT_EQ(className, L"host::Special");
        return MakeRef<UI_SubView>();
    });

    ASSERT_TRUE(built);
    EXPECT_EQ(factoryCalls, 1);
    ASSERT_EQ(built->ChildSize(), 2u);
    EXPECT_EQ(built->ChildGet(0)->UI_GetNodeID(), "host");
    EXPECT_EQ(built->ChildGet(1)->UI_GetNodeID(), "strange");
    // The node is a plain sub view, so the name can only come from the archive and not from its
    // C++ type.
    EXPECT_EQ(UI_NodeAdapterBase::GetClassNameForNode(built->ChildGet(0).get()), L"host::Special");
    EXPECT_THAT(mIDs, UnorderedElementsAre(Pair("root", built.get()), Pair("host", built->ChildGet(0).get()),
                                           Pair("strange", built->ChildGet(1).get())));
    // Each node's own level is read with its Localize, then the levels below it; the final pass goes up the tree.
    EXPECT_THAT(mLog, ElementsAre("set", "localize", "set", "localize", "set", "localize", "finalize host",
                                  "finalize strange", "finalize root"));
}

TEST_F(BuilderTest, AFactoryThatMakesNothingSkipsTheDescription)
{
    // The grandchild is there to show that skipping a description drops everything below it.
    // Neither id enters the map.
    PropList child = Recorded("child", {Recorded("grandchild")});
    child.SetValue("className", UTF16String(L"host::Missing"));
    const UI_NodePtr built = Build(ArchiveOf(Recorded("root", {child})), [](const UTF16String&) { return nullptr; });
    ASSERT_TRUE(built);
    EXPECT_EQ(built->ChildSize(), 0u);
    EXPECT_THAT(mIDs, ElementsAre(Pair("root", built.get())));
}

TEST_F(BuilderTest, AClassNameWithoutAFactoryIsBuiltByTheAdapterAndKeptWhileTheArchiveLives)
{
    PropList root = Describe(GetUI_ControlViewAdapter(), "root");
    root.SetValue("className", UTF16String(L"host::Special"));
    const UI_NodePtr built = Build(ArchiveOf(root));
    ASSERT_TRUE(dynamic_cast<UI_ControlView*>(built.get()));
    EXPECT_EQ(UI_NodeAdapterBase::GetClassNameForNode(built.get()), L"host::Special");
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(built.get()), GetUI_ControlViewAdapter());
    // The node itself lives on through the reference held here, but what was recorded about its
    // adapter goes with the archive.
    mArchive.reset();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(built.get()), nullptr);
}

TEST_F(BuilderTest, ArchivesWithoutARootOrWithAnUnknownRootBuildNothing)
{
    // An entry from before, with a null node, shows that a build without a result neither clears
    // the map nor adds to it.
    mIDs["kept"] = nullptr;
    PropList noRoot;
    noRoot.SetValue("UINodeArchive", std::uint32_t{1});
    PropList emptyAdapter = Recorded("root");
    emptyAdapter.SetValue("adapter", UTF16String());
    PropList wrongType = Recorded("root");
    // The adapter's name is right, but it is a narrow string where a wide one is expected, so it
    // counts as missing.
    wrongType.SetValue("adapter", StdString("test::Recorder"));
    for (const PropList& archive : {noRoot, ArchiveOf(Describe(L"host::Unregistered", {GetUI_NodeAdapter()}, "x")),
                                    ArchiveOf(emptyAdapter), ArchiveOf(wrongType)}) {
        EXPECT_EQ(Build(archive), nullptr);
        EXPECT_THAT(mIDs, ElementsAre(Pair("kept", nullptr)));
    }
    EXPECT_THAT(mLog, IsEmpty());
}

TEST_F(BuilderTest, ReadsArchivesOfAnyVersion)
{
    // The empty optional stands for an archive from which the version key is removed.
    for (const std::optional<std::uint32_t> version :
         {std::optional<std::uint32_t>(2), std::optional<std::uint32_t>()}) {
        PropList archive = ArchiveOf(Recorded("root"));
        if (version)
            archive.SetValue("UINodeArchive", *version);
        else
            archive.Remove("UINodeArchive");
        EXPECT_TRUE(Build(archive));
    }
}

TEST_F(BuilderTest, EntersNodesUnderBothTheirIdsAndTheLastReadWins)
{
    PropList first = Recorded("twin");
    PropList second = Recorded("twin");
    PropList archived = Describe(GetUI_SubViewAdapter());
    // This key lies on the description itself, beside the sections. Here it is the one id the node
    // has; in the description below it is a second name for a node that keeps its own id.
    archived.SetValue("UI_Node_ID", StdString("archived"));
    PropList both = Recorded("own");
    both.SetValue("UI_Node_ID", StdString("extra"));
    // Parent and child share an id. The child is complete before the parent is entered, so the
    // entry ends up pointing to the parent.
    PropList parent = Recorded("parent", {Recorded("parent")});
    const UI_NodePtr built = Build(ArchiveOf(Recorded("root", {first, second, archived, both, parent})));

    ASSERT_TRUE(built);
    ASSERT_EQ(built->ChildSize(), 5u);
    EXPECT_EQ(mIDs.at("twin"), built->ChildGet(1).get());
    EXPECT_EQ(mIDs.at("archived"), built->ChildGet(2).get());
    EXPECT_EQ(built->ChildGet(2)->UI_GetNodeID(), "archived") << "a node without an id takes the archived one";
    EXPECT_EQ(mIDs.at("own"), built->ChildGet(3).get());
    EXPECT_EQ(mIDs.at("extra"), built->ChildGet(3).get());
    EXPECT_EQ(built->ChildGet(3)->UI_GetNodeID(), "own");
    EXPECT_EQ(mIDs.at("parent"), built->ChildGet(4).get()) << "a parent's id is entered after its children's";
}

TEST_F(BuilderTest, LeavesNoIdOfANodeThatTheTreeDidNotKeep)
{
    UI_SubView earlier;
    // The node lives on the stack, so it is marked as not to be deleted before its address is
    // handed out.
    earlier.SetNotToBeDeleted();
    mIDs["first"] = &earlier;
    // The pane takes "first" and then replaces it by "second". The id of the displaced node must
    // not stay behind as a pointer to a node outside the tree, so "first" still leads to the
    // earlier node after the build.
    PropList holder = Describe(&mOnePane, "holder", {Recorded("first"), Recorded("second")});
    const UI_NodePtr built = Build(ArchiveOf(Recorded("root", {holder})));
    ASSERT_TRUE(built);
    const UI_NodePtr pane = built->ChildGet(0)->ChildGet(0);
    EXPECT_EQ(pane->UI_GetNodeID(), "second");
    EXPECT_THAT(mIDs, UnorderedElementsAre(Pair("root", built.get()), Pair("holder", built->ChildGet(0).get()),
                                           Pair("second", pane.get()), Pair("first", &earlier)));
}

TEST_F(BuilderTest, WhenTheBuildRaisesTheIdMapIsAsBefore)
{
    UI_SubView earlier;
    earlier.SetNotToBeDeleted();
    mIDs["child"] = &earlier;
    PropList broken = Describe(GetUI_SubViewAdapter(), "broken");
    // Reading the value 256 raises an error. As the broken node is the last child, "child" and
    // "other" have been read by then, and their ids must still not show up in the map.
    SectionOf(broken, L"qelui::ui::UI_SubView").NewSubList("Constraints")->SetValue("constraints", std::uint32_t{256});
    const PropList archive = ArchiveOf(Recorded("root", {Recorded("child"), Recorded("other"), broken}));

    EXPECT_THAT([&] { Build(archive); }, RaisesKey(kBindingOutOfRangeKey));
    EXPECT_THAT(mIDs, ElementsAre(Pair("child", &earlier)));
}

TEST_F(BuilderTest, BadTextRaisesAndValuesOfTheWrongTypeCountAsMissing)
{
    PropList root = Describe(GetUI_ControlViewAdapter(), "root");
    // Both values have a type that the level does not read, bounds as text and visible as an
    // integer.
    SectionOf(root, L"qelui::ui::UI_Node").SetValue("bounds", StdString("10,10,50,50"));
    SectionOf(root, L"qelui::ui::UI_Node").SetValue("visible", std::int32_t{1});
    StdString xml;
    qelcore::proplist::utils::WritePropList(xml, ArchiveOf(root));

    mIDs["kept"] = nullptr;
    EXPECT_THAT([&] { mArchive->BuildFromXML(xml.substr(0, xml.size() / 2), mIDs); },
                RaisesKey(qelcore::xml::kMalformedXMLKey));
    EXPECT_THAT(mIDs, ElementsAre(Pair("kept", nullptr)));
    // The text is parsed in the constructor, so a malformed one raises there and not at the first
    // Build.
    EXPECT_THAT([&] { MakeRef<UI_NodeBuilder>(xml.substr(0, xml.size() / 2)); },
                RaisesKey(qelcore::xml::kMalformedXMLKey));

    mArchive->BuildFromXML(xml, mIDs);
    const UI_NodePtr built = mArchive->GetRootNode();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->UI_GetLocalRectF(true), RectF());
    // Although the stored integer is 1, the node is hidden: a value of the wrong type is not
    // converted, and a missing "visible" means not shown.
    EXPECT_FALSE(built->UI_IsShown());
}

TEST_F(BuilderTest, AHugeCountVisitsOnlyTheEntriesThatExist)
{
    PropList root = Recorded("root", {Recorded("only")});
    // The largest 32-bit count. Trying each index up to it would take more than four billion
    // lookups, which the time limit below would expose.
    SectionOf(root, kRecorderName).GetSubList("children")->SetValue("count", std::uint32_t{4294967295});
    root.GetSubList("sections")->SetValue("count", std::uint32_t{4294967295});
    PropList zero = Recorded("zero", {Recorded("unseen")});
    // The opposite case: an entry exists, but a count of 0 hides it. The sections are cut off in
    // the same way, so the id stored there is not applied and the node keeps that of a new sub
    // view.
    SectionOf(zero, kRecorderName).GetSubList("children")->SetValue("count", std::uint32_t{0});
    zero.GetSubList("sections")->SetValue("count", std::uint32_t{0});
    SectionOf(root, kRecorderName).GetSubList("children")->SetValue("child-1", PropList::SubList(zero));

    const auto start = std::chrono::steady_clock::now();
    const UI_NodePtr built = Build(ArchiveOf(root));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ASSERT_TRUE(built);
    ASSERT_EQ(built->ChildSize(), 2u);
    EXPECT_EQ(built->ChildGet(1)->ChildSize(), 0u) << "a count of 0 reads nothing";
    EXPECT_EQ(built->ChildGet(1)->UI_GetNodeID(), MakeRef<UI_SubView>()->UI_GetNodeID()) << "nor the sections";
}

TEST_F(BuilderTest, BuildLeavesNoNodeInTheNodeMap)
{
    const StdString xml = [&] {
        StdString text;
        qelcore::proplist::utils::WritePropList(text, ArchiveOf(Recorded("root", {Recorded("child")})));
        return text;
    }();
    const UI_NodeBuilderPtr builder = MakeRef<UI_NodeBuilder>(xml);
    const UI_NodePtr first = builder->Build(nullptr, mIDs);
    UI_NodeIDMap again;
    // The same builder is used again with a fresh map. Its parsed text has to survive the first
    // build, and the second tree must share no node with the first.
    const UI_NodePtr second = builder->Build(nullptr, again);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(again.at("child"), second->ChildGet(0).get());
    // Unlike a build through an archive, a direct build leaves no link from the nodes to their
    // adapters.
    for (const UI_NodePtr& node : {first, first->ChildGet(0), second})
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(node.get()), nullptr);
}

TEST_F(BuilderTest, ABuilderFollowsTheAdaptersRegisteredAndRemovedBetweenItsBuilds)
{
    // Static, because the functions of a local class cannot refer to an automatic variable of the
    // function around it.
    static constexpr wchar_t kLateName[] = L"test::Late";
    /// A sub-view level that is registered only after the builder has built once.
    class LateAdapter : public UI_NodeAdapterBase {
    public:
        LateAdapter() : UI_NodeAdapterBase(kLateName, GetUI_SubViewAdapter(), true, false) {}

    protected:
        // A control view, so that the cast further down can tell this adapter's node from the
        // plain sub views of the recorder.
        UI_NodePtr CreateNode() const override { return MakeRef<UI_ControlView>(); }
    };

    // Described by name and base levels, since no adapter object exists yet.
    const PropList late = Describe(kLateName, {GetUI_SubViewAdapter(), GetUI_NodeAdapter()}, "late");
    const UI_NodeBuilderPtr builder = [&] {
        StdString text;
        qelcore::proplist::utils::WritePropList(text, ArchiveOf(Recorded("root", {late})));
        return MakeRef<UI_NodeBuilder>(text);
    }();
    // Uses EXPECT_TRUE and a fallback of 0 because ASSERT_TRUE returns without a value and cannot
    // stand in a lambda that gives one back.
    const auto childrenBuilt = [&] {
        UI_NodeIDMap ids;
        const UI_NodePtr root = builder->Build(nullptr, ids);
        EXPECT_TRUE(root);
        return root ? root->ChildSize() : 0;
    };

    EXPECT_EQ(childrenBuilt(), 0u);
    {
        // Constructing the adapter registers it, and leaving the block removes it. It is declared
        // first, so the tree and the map are gone before it is.
        const LateAdapter adapter;
        UI_NodeIDMap ids;
        const UI_NodePtr root = builder->Build(nullptr, ids);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->ChildSize(), 1u);
        EXPECT_TRUE(dynamic_cast<const UI_ControlView*>(root->ChildGet(0).get()));
        EXPECT_EQ(ids.at("late"), root->ChildGet(0).get());
    }
    // The adapter is gone: the next build must neither find nor call it.
    EXPECT_EQ(childrenBuilt(), 0u);
}

TEST_F(BuilderTest, AnAutoLayoutRootNeedsADrawingContext)
{
    PropList root = Describe(GetUI_TransformSubViewAdapter(), "root", {Describe(GetUI_ControlViewAdapter())});
    // Auto layout is what makes the drawing supplier necessary; other tests build with a null one.
    SectionOf(root, L"qelui::ui::UI_SubView").SetValue("AutoLayout", true);
    const UI_NodeBuilderPtr builder = [&] {
        StdString text;
        qelcore::proplist::utils::WritePropList(text, ArchiveOf(root));
        return MakeRef<UI_NodeBuilder>(text);
    }();
    EXPECT_THAT([&] { builder->Build(nullptr, mIDs); }, qelui::testing::RaisesContractError());
    EXPECT_THAT(mIDs, IsEmpty());
    // The builder remains usable after the failed attempt, and the same archive now builds with a
    // supplier.
    EXPECT_TRUE(builder->Build(mManager.GetOSDrawSupplier(), mIDs));
}

TEST_F(BuilderTest, LoadsAViewFromAnArchiveAmongAModulesResources)
{
    // A null module name stands for the running program, so the form is looked up among the test
    // executable's own resources.
    const utility::OS_ResourceManager resources(GetModuleHandleW(nullptr));
    UI_SubView earlier;
    earlier.SetNotToBeDeleted();
    mIDs["first"] = &earlier;
    // "first" is also an id in the form, while "stale" is not, so the two show what happens to
    // each kind of earlier entry.
    mIDs["stale"] = &earlier;
    EXPECT_THROW(UI_NodeBuilder::LoadViewFromXML(resources, nullptr, L"NoSuchForm", mIDs), qelcore::config::Error);
    EXPECT_EQ(mIDs.size(), 2u);

    const UI_NodePtr view =
        UI_NodeBuilder::LoadViewFromXML(resources, mManager.GetOSDrawSupplier(), L"SampleForm", mIDs);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->ChildSize(), 2u);
    const UI_NodePtr first = view->ChildGet(0);
    // Loading a form replaces the contents of the map: "stale" is gone and "first" leads to the
    // new node. Build, in contrast, keeps earlier entries that its tree does not name.
    EXPECT_THAT(mIDs, UnorderedElementsAre(Pair("form", view.get()), Pair("first", first.get()),
                                           Pair("second", view->ChildGet(1).get())));
    EXPECT_TRUE(dynamic_cast<UI_ControlView*>(first.get()));
    EXPECT_EQ(first->UI_GetLocalRectF(true), RectF(10, 12, 80, 20));
    EXPECT_EQ(first->UI_GetToolTip(), L"Read me");
    EXPECT_EQ(view->ChildGet(1)->UI_GetNodeID(), "second");
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(view.get()), nullptr);
}

} // namespace
} // namespace qelui::ui
