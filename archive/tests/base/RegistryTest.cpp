#include "ArchiveTest.h"
#include "ArchiveText.h"

#include <qelui/archive/adapters/BaseAdapters.h>
#include <qelui/archive/base/UI_NodeTag.h>
#include <qelui/controls/base/UI_InteractiveControlView.h>
#include <qelui/testing/ErrorMatchers.h>

#include <deque>

namespace qelui::ui {
namespace {

using controls::UI_ControlView;
using controls::UI_InteractiveControlView;
using qelui::testing::RaisesContractError;

class RegistryTest : public ArchiveTest {};

/// A host class that the library's adapters know only by its base.
class HostControl : public UI_ControlView {};

class HostAdapter : public UI_NodeAdapterBase {
public:
    explicit HostAdapter(UTF16String name)
        : UI_NodeAdapterBase(std::move(name), GetUI_ControlViewAdapter(), true, false)
    {}

protected:
    UI_NodePtr CreateNode() const override { return MakeRef<HostControl>(); }
};

TEST_F(RegistryTest, NamesFindTheirAdaptersExactly)
{
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(L"qelui::ui::UI_Node"), GetUI_NodeAdapter());
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(L"qelui::controls::UI_ControlView"), GetUI_ControlViewAdapter());
    for (const wchar_t* name : {L"qelui::ui::ui_node", L"UI_Node", L""})
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(name), nullptr) << name;
    EXPECT_EQ(GetUI_ControlViewAdapter()->GetContainerAdapter(), GetUI_SubViewAdapter());
    EXPECT_EQ(GetUI_NodeAdapter()->GetContainerAdapter(), nullptr);
}

TEST_F(RegistryTest, TheTypeOfANodeFindsTheAdapterThatMakesExactlyIt)
{
    const auto control = MakeRef<UI_InteractiveControlView>();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(control.get()), GetUI_InteractiveControlViewAdapter());
    // A plain sub-view: the transform sub-view adapter makes one too, but cannot create objects.
    const auto view = MakeRef<UI_SubView>();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(view.get()), GetUI_SubViewAdapter());
    const auto host = MakeRef<HostControl>();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(host.get()), nullptr);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(nullptr), nullptr);

    // Every adapter was probed once; asking again makes no node.
    const std::size_t made = UI_Node::GetMadeNodeCount();
    for (int round = 0; round < 3; ++round) {
        UI_NodeAdapterBase::GetAdapterForNodeType(host.get());
        UI_NodeAdapterBase::GetAdapterForNodeType(control.get());
    }
    EXPECT_EQ(UI_Node::GetMadeNodeCount(), made);
}

TEST_F(RegistryTest, ADestroyedHostAdapterIsFoundNoMore)
{
    // The library's own adapter of this name is found no more either, so the test puts an equal one in its place
    // at the end. No other test compares this adapter by address.
    const UTF16String libraryName = L"qelui::ui::UI_TransformSubView";
    static std::deque<UI_TransformSubViewAdapter> replacements;
    {
        const HostAdapter ownName(L"host::HostControl");
        const HostAdapter libraryNamed(libraryName);
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(L"host::HostControl"), &ownName);
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(libraryName), &libraryNamed);
        const auto host = MakeRef<HostControl>();
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(host.get()), &ownName);
        const HostAdapter copy(ownName);
        EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(L"host::HostControl"), &ownName) << "a copy registers";
    }
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(L"host::HostControl"), nullptr);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(libraryName), nullptr);
    const auto archive = MakeRef<UI_NodeArchive>();
    UI_NodeIDMap ids;
    archive->BuildFromPropList(archivetext::ArchiveOf(archivetext::Describe(L"host::HostControl", {})), ids);
    EXPECT_EQ(archive->GetRootNode(), nullptr);
    const auto host = MakeRef<HostControl>();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNodeType(host.get()), nullptr);
    for (auto entry = UI_NodeAdapterBase::AdapterBegin(); entry != UI_NodeAdapterBase::AdapterEnd(); ++entry)
        EXPECT_NE(entry->first, L"host::HostControl");

    replacements.emplace_back(GetUI_SubViewAdapter(), /*canCreateObject=*/false, /*canHaveChildren=*/true);
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForName(libraryName), &replacements.back());
}

TEST_F(RegistryTest, TheLaterOfTwoTagsSetsTheEntryAndEitherRemovesIt)
{
    const auto node = MakeRef<UI_ControlView>();
    auto first = MakeRef<UI_NodeTag>(node, GetUI_ControlViewAdapter(), L"host::First");
    auto second = MakeRef<UI_NodeTag>(node, GetUI_SubViewAdapter(), L"host::Second");
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(node.get()), GetUI_SubViewAdapter());
    EXPECT_EQ(UI_NodeAdapterBase::GetClassNameForNode(node.get()), L"host::Second");
    first.reset();
    EXPECT_EQ(UI_NodeAdapterBase::GetAdapterForNode(node.get()), nullptr);
    EXPECT_EQ(UI_NodeAdapterBase::GetClassNameForNode(node.get()), L"");
}

TEST_F(RegistryTest, TheDefaultChildOperationsCheckTheirContracts)
{
    const auto parent = MakeRef<UI_SubView>();
    const auto child = MakeRef<UI_SubView>();
    EXPECT_THAT([&] { GetUI_SubViewAdapter()->ChildPushBack(parent, nullptr); }, RaisesContractError());
    EXPECT_THAT([&] { GetUI_NodeAdapter()->ChildPushBack(parent, child); }, RaisesContractError());
    EXPECT_THAT([&] { GetUI_NodeAdapter()->ChildRemove(parent, child); }, RaisesContractError());
    EXPECT_EQ(parent->ChildSize(), 0u);
    GetUI_SubViewAdapter()->ChildPushBack(parent, child);
    EXPECT_EQ(parent->ChildSize(), 1u);
    GetUI_SubViewAdapter()->ChildRemove(parent, child);
    EXPECT_EQ(parent->ChildSize(), 0u);
}

} // namespace
} // namespace qelui::ui
