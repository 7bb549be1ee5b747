#include "ArchiveFormat.h"

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/core/proplist/PropListUtils.h>

#include <algorithm>
#include <optional>
#include <ranges>

namespace qelui::ui {

using namespace archiveformat;
using qelcore::proplist::PropList;

/// One build. It enters ids through a journal, so that the caller's map can be put back as it was when the build
/// raises, and freed of the nodes that the finished tree left out (a pane that a later one replaced, say).
class UI_NodeArchive::Reader {
public:
    Reader(UI_NodeArchive& archive, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
        : mArchive(archive), mIDMap(idMap), mFactory(factory)
    {}

    void Build(const PropList& list)
    {
        mArchive.mNodes.clear();
        // The version is not compared: archives of every version, and without one, are read alike.
        std::uint32_t version = 0;
        list.GetValue(kVersionKey, version);

        const PropList* root = list.GetSubList(kRootKey);
        if (!root)
            return;
        try {
            if (UI_NodeTagPtr rootTag = ReadNode(*root, /*isRoot=*/true))
                mArchive.mNodes.insert(mArchive.mNodes.begin(), std::move(rootTag));
        } catch (...) {
            RestoreIDs();
            throw;
        }
        KeepIDsOfFinishedTree(mArchive.GetRootNode().get());
    }

private:
    UI_NodeTagPtr ReadNode(const PropList& description, bool isRoot)
    {
        const UTF16String* adapterName = FindText(description, kAdapterKey);
        const UI_NodeAdapterBase* adapter =
            adapterName && !adapterName->empty() ? UI_NodeAdapterBase::GetAdapterForName(*adapterName) : nullptr;
        if (!adapter)
            return nullptr;

        UTF16String className;
        description.GetValue(kClassNameKey, className);
        UI_NodeTagPtr tag = MakeTag(*adapter, className);
        if (!tag)
            return nullptr;
        const UI_NodePtr node = tag->GetNode();

        StdString archivedID;
        description.GetValue(GetIDPropertyName(), archivedID);
        if (!archivedID.empty())
            EnterID(archivedID, node.get());

        if (const PropList* sections = description.GetSubList(kSectionsKey))
            ReadSections(node, *sections);

        if (const StdString ownID = node->UI_GetNodeID(); !ownID.empty())
            EnterID(ownID, node.get());
        else if (!archivedID.empty())
            node->UI_SetNodeID(archivedID);

        if (isRoot) {
            if (!mArchive.mNoAutoLayout) {
                for (const UI_NodeAdapterBase* level = adapter; level; level = level->GetBaseAdapter()) {
                    if (level->AutoLayout(mArchive.mLimner.get(), node, nullptr))
                        break;
                }
            }
            Finish(node);
        }
        return tag;
    }

    /// The node of a description, from the factory for a host class, else from the adapter. Null when none is made,
    /// and the description is then skipped with all below it.
    UI_NodeTagPtr MakeTag(const UI_NodeAdapterBase& adapter, const UTF16String& className) const
    {
        if (!className.empty() && mFactory) {
            UI_NodePtr node = mFactory(className);
            return node ? MakeRef<UI_NodeTag>(std::move(node), &adapter, className) : nullptr;
        }
        UI_NodeTagPtr tag = adapter.CreateObject();
        if (!tag->GetNode())
            return nullptr;
        // Kept in the node map, so that writing the tree again keeps the class name.
        if (!className.empty())
            tag->SetClassName(className);
        return tag;
    }

    /// Applies the sections in the order of their numbers, whatever adapter they name.
    void ReadSections(const UI_NodePtr& node, const PropList& sections)
    {
        std::uint32_t count = 0;
        sections.GetValue(kCountKey, count);
        for (const auto& [index, section] : IndexedSubLists(sections, kSectionPrefix, count)) {
            const UTF16String* levelName = FindText(*section, kSectionNameKey);
            const UI_NodeAdapterBase* level = levelName ? UI_NodeAdapterBase::GetAdapterForName(*levelName) : nullptr;
            if (!level)
                continue;
            level->SetProperties(node, *section);
            level->Localize(node);
            if (level->CanHaveChildren())
                ReadChildren(node, *level, *section);
        }
    }

    /// Each child is attached once its whole subtree is built.
    void ReadChildren(const UI_NodePtr& parent, const UI_NodeAdapterBase& level, const PropList& section)
    {
        const PropList* children = section.GetSubList(kChildrenKey);
        if (!children)
            return;
        std::uint32_t count = 0;
        children->GetValue(kCountKey, count);
        for (const auto& [index, description] : IndexedSubLists(*children, kChildPrefix, count)) {
            if (UI_NodeTagPtr tag = ReadNode(*description, /*isRoot=*/false)) {
                mArchive.mNodes.push_back(tag);
                level.ChildPushBack(parent, tag->GetNode());
            }
        }
    }

    /// Finalises the subtree of the node, children first.
    static void Finish(const UI_NodePtr& node)
    {
        const UI_NodeAdapterBase* adapter = UI_NodeAdapterBase::GetAdapterForNode(node.get());
        if (!adapter)
            return;
        if (adapter->CanHaveChildren()) {
            const UI_NodeList children(adapter->ChildBegin(node), adapter->ChildEnd(node));
            for (const UI_NodePtr& child : children)
                Finish(child);
        }
        adapter->Finalize(node);
    }

    void EnterID(const StdString& id, UI_Node* node)
    {
        const auto [entry, inserted] = mIDMap.try_emplace(id, node);
        mEntered.push_back({entry, node, inserted ? std::nullopt : std::optional(entry->second)});
        entry->second = node;
    }

    /// Takes the entries back, last first, so that each key holds again what it held before the build.
    void RestoreIDs()
    {
        for (const Entered& entered : std::views::reverse(mEntered)) {
            if (entered.previous)
                entered.entry->second = *entered.previous;
            else
                mIDMap.erase(entered.entry);
        }
    }

    /// As if only the nodes of the finished tree had been entered, in the order they were.
    void KeepIDsOfFinishedTree(const UI_Node* root)
    {
        const auto inTree = [root](const UI_Node* node) { return root && (node == root || node->UI_IsChildOf(*root)); };
        if (std::ranges::all_of(mEntered, [&](const Entered& entered) { return inTree(entered.node); }))
            return;
        // The entries that are taken back take their keys with them, so those are copied first.
        std::vector<std::pair<StdString, UI_Node*>> kept;
        for (const Entered& entered : mEntered) {
            if (inTree(entered.node))
                kept.emplace_back(entered.entry->first, entered.node);
        }
        RestoreIDs();
        for (auto& [id, node] : kept)
            mIDMap[std::move(id)] = node;
    }

    /// One entry of the build, and what its key held before it.
    struct Entered {
        UI_NodeIDMap::iterator entry; ///< Valid while the build lasts: nothing else erases entries meanwhile.
        UI_Node* node;
        std::optional<UI_Node*> previous;
    };

    UI_NodeArchive& mArchive;
    UI_NodeIDMap& mIDMap;
    const UI_NodeFactory& mFactory;
    std::vector<Entered> mEntered;
};

void UI_NodeArchive::BuildFromPropList(const PropList& list, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
{
    Reader(*this, idMap, factory).Build(list);
}

void UI_NodeArchive::BuildFromXML(std::string_view xml, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
{
    PropList list;
    qelcore::proplist::utils::ReadPropList(xml, list);
    BuildFromPropList(list, idMap, factory);
}

} // namespace qelui::ui
