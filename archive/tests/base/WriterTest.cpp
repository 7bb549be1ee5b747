#include "ArchiveTest.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/controls/base/UI_ControlView.h>
#include <qelui/core/proplist/PropListUtils.h>

namespace qelui::ui {
namespace {

using controls::UI_ControlView;
using qelcore::proplist::PropList;
using ::testing::ElementsAre;

class WriterTest : public ArchiveTest {
protected:
    static PropList Parse(const StdString& xml)
    {
        PropList list;
        qelcore::proplist::utils::ReadPropList(xml, list);
        return list;
    }
};

TEST_F(WriterTest, WritesTheChildrenThatHaveEntriesInTheFirstSection)
{
    const UI_NodePtr root = Make(GetUI_SubViewAdapter());
    Make(GetUI_ControlViewAdapter(), root)->UI_SetNodeID("a");
    root->ChildPushBack(MakeRef<UI_SubView>()); // no entry: left out, and takes no number
    Make(GetUI_SubViewAdapter(), root)->UI_SetNodeID("b");

    const PropList archive = Parse(Write(root));
    std::uint32_t version = 0;
    EXPECT_TRUE(archive.GetValue("UINodeArchive", version));
    EXPECT_EQ(version, 1u);
    const PropList& sections = *archive.GetSubList("root")->GetSubList("sections");
    EXPECT_THAT(sections.GetKeys(), ElementsAre("count", "section-0", "section-1"));
    const PropList& children = *sections.GetSubList("section-0")->GetSubList("children");
    EXPECT_THAT(children.GetKeys(), ElementsAre("child-0", "child-1", "count"));
    std::uint32_t count = 0;
    children.GetValue("count", count);
    EXPECT_EQ(count, 2u);
    StdString id;
    children.GetSubList("child-1")->GetSubList("sections")->GetSubList("section-1")->GetValue("id", id);
    EXPECT_EQ(id, "b");
    EXPECT_FALSE(archive.GetSubList("root")->HasKey("className"));
    EXPECT_FALSE(archive.GetSubList("root")->HasKey("UI_Node_ID"));
}

TEST_F(WriterTest, AControlViewWritesNoChildrenAlthoughItsSubViewLevelCouldHaveThem)
{
    const auto control = Make<UI_ControlView>(GetUI_ControlViewAdapter());
    control->ChildPushBack(MakeRef<UI_ControlView>());
    const PropList archive = Parse(Write(control));
    const PropList& sections = *archive.GetSubList("root")->GetSubList("sections");
    for (const StdString& key : sections.GetKeys()) {
        if (const PropList* section = sections.GetSubList(key)) {
            EXPECT_FALSE(section->HasKey("children")) << key;
        }
    }
}

TEST_F(WriterTest, AClassNameIsWrittenAndASecondWriteReplacesTheFirst)
{
    const UI_NodePtr host = Tag(MakeRef<UI_SubView>(), GetUI_SubViewAdapter(), nullptr, L"host::Panel");
    const UI_NodePtr other = Make(GetUI_ControlViewAdapter());
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>();
    EXPECT_EQ(archive->GetAsXML(), [] {
        StdString empty;
        qelcore::proplist::utils::WritePropList(empty, PropList());
        return empty;
    }());
    archive->BuildFromRootNode(TagOf(host));
    UTF16String className;
    EXPECT_TRUE(archive->GetPropList().GetSubList("root")->GetValue("className", className));
    EXPECT_EQ(className, L"host::Panel");
    archive->BuildFromRootNode(TagOf(other));
    EXPECT_EQ(archive->GetAsXML(), Write(other));
}

TEST_F(WriterTest, TheEleventhSectionSortsByBytes)
{
    // A chain of eleven levels; readers find the sections by their numbers, not by their places in the text.
    struct Level : UI_NodeAdapterBase {
        Level(const UTF16String& name, const UI_NodeAdapterBase* base) : UI_NodeAdapterBase(name, base, false, false) {}
    };
    std::vector<std::unique_ptr<Level>> levels;
    const UI_NodeAdapterBase* base = GetUI_ControlViewAdapter();
    for (int level = 0; level < 8; ++level) {
        levels.push_back(std::make_unique<Level>(L"test::Level" + std::to_wstring(level), base));
        base = levels.back().get();
    }
    const UI_NodePtr node = Tag(MakeRef<UI_ControlView>(), base);
    const StdString xml = Write(node);
    EXPECT_LT(xml.find("section-10"), xml.find("section-2"));
    EXPECT_GT(xml.find("section-10"), xml.find("section-1<"));
}

TEST_F(WriterTest, TwelveChildrenComeBackInTheirOrder)
{
    // "child-10" sorts before "child-2" in the text; the builder must go by the numbers.
    constexpr int kChildren = 12;
    const UI_NodePtr root = Make(GetUI_SubViewAdapter());
    std::vector<StdString> ids;
    for (int child = 0; child < kChildren; ++child) {
        ids.push_back("child " + std::to_string(child));
        Make(GetUI_ControlViewAdapter(), root)->UI_SetNodeID(ids.back());
    }
    const RoundTrip trip = RoundTripOf(root);
    ASSERT_TRUE(trip.Root());
    std::vector<StdString> built;
    for (const UI_NodePtr& child : trip.Root()->Children())
        built.push_back(child->UI_GetNodeID());
    EXPECT_EQ(built, ids);
    EXPECT_EQ(trip.rewritten, trip.written);
}

TEST_F(WriterTest, AKeptArchiveKeepsItsNodesInTheNodeMapUntilItIsDestroyed)
{
    const UI_NodePtr root = Make(GetUI_SubViewAdapter());
    Make(GetUI_ControlViewAdapter(), root);
    RoundTrip trip = RoundTripOf(root);
    const UI_NodePtr built = trip.Root();
    ASSERT_TRUE(built);
    const UI_NodePtr child = built->ChildGet(0);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(child.get()), GetUI_ControlViewAdapter());
    trip.archive.reset();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(built.get()), nullptr);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(child.get()), nullptr);

    // Without entries the children are left out, without an error.
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(MakeRef<UI_NodeTag>(built, GetUI_SubViewAdapter(), UTF16String()));
    std::uint32_t count = 1;
    archive->GetPropList()
        .GetSubList("root")
        ->GetSubList("sections")
        ->GetSubList("section-0")
        ->GetSubList("children")
        ->GetValue("count", count);
    EXPECT_EQ(count, 0u);
}

} // namespace
} // namespace qelui::ui
