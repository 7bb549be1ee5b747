#include "ArchiveTest.h"

#include <qelui/archive/base/UI_NodeBuilder.h>
#include <qelui/core/proplist/PropListUtils.h>
#include <qelui/core/xml/Parser.h>
#include <qelui/testing/ErrorMatchers.h>

namespace qelui::ui {
namespace {

using qelcore::proplist::PropList;

constexpr wchar_t kSubViewAdapter[] = L"qelui::ui::UI_SubView";

/// The most nodes that an archive can hold one inside the other: the reader takes this many lists nested in the
/// outermost one, and each node takes four (its description, its sections, its section and its children) but the
/// innermost, which has no children.
constexpr int kDeepestChain = static_cast<int>(((qelcore::xml::kMaxNestingDepth - 2) / 2 - 1 - 3) / 4 + 1);

/// An archive of sub-views, each the only child of the one before.
StdString ChainArchive(int nodes)
{
    PropList archive;
    PropList* description = archive.NewSubList("root");
    for (int level = 0; level < nodes; ++level) {
        description->SetValue("adapter", UTF16String(kSubViewAdapter));
        PropList* sections = description->NewSubList("sections");
        sections->SetValue("count", std::uint32_t{1});
        PropList* section = sections->NewSubList("section-0");
        section->SetValue("sectionName", UTF16String(kSubViewAdapter));
        if (level + 1 == nodes)
            break;
        PropList* children = section->NewSubList("children");
        children->SetValue("count", std::uint32_t{1});
        description = children->NewSubList("child-0");
    }
    StdString xml;
    qelcore::proplist::utils::WritePropList(xml, archive);
    return xml;
}

int ChainLength(UI_NodePtr node)
{
    int length = 0;
    for (; node; node = node->Children().empty() ? nullptr : node->Children().front())
        ++length;
    return length;
}

class DeepArchiveTest : public ArchiveTest {};

// Building and writing recurse once per level of nodes. At the deepest chain that a file can hold this takes about half
// of a thread's usual stack in the checked build (about 4 KB a level), and a thread whose stack overflows ends without
// a word, so this runs the whole way on the test's own thread.
TEST_F(DeepArchiveTest, TheDeepestChainThatAFileHoldsBuildsAndWritesBackWhole)
{
    EXPECT_THAT([] { ChainArchive(kDeepestChain + 1); },
                qelui::testing::RaisesKey(qelcore::proplist::utils::kPropListTooDeepKey));

    const auto archive = MakeRef<UI_NodeArchive>();
    UI_NodeIDMap ids;
    archive->BuildFromXML(ChainArchive(kDeepestChain), ids);
    EXPECT_EQ(ChainLength(archive->GetRootNode()), kDeepestChain);

    const auto written = MakeRef<UI_NodeArchive>();
    written->BuildFromRootNode(*archive->NodeBegin());
    const auto rebuilt = MakeRef<UI_NodeArchive>();
    rebuilt->BuildFromXML(written->GetAsXML(), ids);
    EXPECT_EQ(ChainLength(rebuilt->GetRootNode()), kDeepestChain);
}

} // namespace
} // namespace qelui::ui
