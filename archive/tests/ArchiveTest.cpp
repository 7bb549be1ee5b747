/*
 * Supports tests that write a tree, read it back and write it again. Keep holds the tags of the
 * nodes a test makes, because the writer finds children only through the node map, which a node
 * leaves when its tag dies. RoundTripOf returns both texts together with the archive that holds
 * the new nodes' tags.
 */
#include "ArchiveTest.h"

#include <qelui/core/proplist/PropListUtils.h>

#include <algorithm>

namespace qelui::ui {

using qelcore::proplist::PropList;

namespace {

/// The section of one adapter level in a node description.
const PropList* FindSection(const PropList& description, std::string_view level)
{
    const PropList* sections = description.GetSubList("sections");
    if (!sections)
        return nullptr;
    // Searched by name, not by number; entries that are no lists, such as the count, are passed
    // over.
    for (const auto& [key, value] : sections->GetEntries()) {
        const auto* section = std::get_if<PropList::SubList>(&value);
        UTF16String name;
        if (section && section->Get().GetValue("sectionName", name) && name == UTF8to16(level))
            return &section->Get();
    }
    return nullptr;
}

} // namespace

void ArchiveTest::Keep(UI_NodeTagPtr tag, const UI_NodePtr& parent)
{
    if (parent) {
        const UI_NodeAdapterBase* parentAdapter = UI_NodeAdapterBase::GetAdapterForNode(parent.get());
        ASSERT_TRUE(parentAdapter) << "the parent has no tag";
        // The parent's own adapter may be unable to have children while a base of it can, and
        // ChildPushBack requires one that can.
        parentAdapter->GetContainerAdapter()->ChildPushBack(parent, tag->GetNode());
    }
    mTags.push_back(std::move(tag));
}

UI_NodeTagPtr ArchiveTest::TagOf(const UI_NodePtr& node) const
{
    const auto found = std::ranges::find(mTags, node, &UI_NodeTag::GetNode);
    return found == mTags.end() ? nullptr : *found;
}

StdString ArchiveTest::Write(const UI_NodePtr& root) const
{
    const UI_NodeTagPtr tag = TagOf(root);
    EXPECT_TRUE(tag) << "the root was not made by Make or Tag";
    return tag ? Write(tag) : StdString();
}

StdString ArchiveTest::Write(const UI_NodeTagPtr& rootTag)
{
    const UI_NodeArchivePtr archive = MakeRef<UI_NodeArchive>();
    archive->BuildFromRootNode(rootTag);
    return archive->GetAsXML();
}

RoundTrip ArchiveTest::RoundTripOf(const UI_NodePtr& root, const UI_NodeFactory& factory) const
{
    RoundTrip trip;
    trip.written = Write(root);
    trip.archive = MakeRef<UI_NodeArchive>(mManager.GetOSDrawSupplier(), /*noAutoLayout=*/false);
    trip.archive->BuildFromXML(trip.written, trip.ids, factory);
    // The range is empty when no root could be read, and rewritten then stays empty. Otherwise its
    // first tag is the root's.
    if (trip.archive->NodeBegin() != trip.archive->NodeEnd())
        trip.rewritten = Write(*trip.archive->NodeBegin());
    return trip;
}

// Lists the keys whose value equals that of a freshly made node: a round trip that lost them could
// look the same. Levels are compared one by one, so a key that two levels write can appear twice.
std::vector<StdString> ArchiveTest::KeysAtDefault(const UI_NodePtr& node, std::vector<std::string_view> ignored) const
{
    const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForNode(node.get());
    EXPECT_TRUE(adapter) << "the node has no entry in the node map";
    if (!adapter)
        return {};
    const UI_NodeTagPtr fresh = adapter->CreateObject();
    std::vector<StdString> atDefault;
    for (const UI_NodeAdapterBase* level = adapter; level; level = level->GetBaseAdapter()) {
        PropList written;
        PropList byDefault;
        level->GetProperties(node, written, /*omitChoiceItems=*/true);
        level->GetProperties(fresh->GetNode(), byDefault, /*omitChoiceItems=*/true);
        for (const auto& [key, value] : written.GetEntries()) {
            const auto defaultValue = byDefault.GetEntries().find(key);
            if (defaultValue != byDefault.GetEntries().end() && defaultValue->second == value &&
                std::ranges::find(ignored, key) == ignored.end())
                atDefault.push_back(key);
        }
    }
    return atDefault;
}

// Null without a root or without that section. The result points into the archive's list, so it
// lasts no longer than the archive or its next BuildFromRootNode.
const PropList* ArchiveTest::RootSection(const UI_NodeArchive& archive, std::string_view level)
{
    const PropList* root = archive.GetPropList().GetSubList("root");
    return root ? FindSection(*root, level) : nullptr;
}

} // namespace qelui::ui
