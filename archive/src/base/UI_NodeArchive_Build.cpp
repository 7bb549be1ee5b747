#include "ArchiveFormat.h"

#include <qelui/archive/base/UI_NodeArchive.h>
#include <qelui/core/proplist/PropListUtils.h>

#include <algorithm>
#include <optional>
#include <ranges>

namespace qelui::ui {

using namespace archiveformat;
using qelcore::proplist::PropList;

namespace {
constexpr std::size_t kCacheLineBytes = 64;
} // namespace

/// The descriptions of a list in the order a build reads them, with the adapters that their names find. A
/// description whose adapter is unknown is left out with all below it, as are sections of unknown adapters and the
/// children of sections whose adapter can have none.
class UI_NodeArchive::Plan {
public:
    struct MemoryBlock {
        const void* start;
        std::size_t bytes;
    };
    struct Section {
        const PropList* properties;
        const UI_NodeAdapterBase* level;
        std::vector<std::uint32_t> children; ///< Indexes of the planned children, in the order of their numbers.
    };
    struct Node {
        const UI_NodeAdapterBase* adapter;
        const UTF16String* className; ///< Null when the description names none.
        const StdString* archivedID;  ///< Null when the description carries none.
        /// Room for the sections of a deep chain without an allocation.
        boost::container::small_vector<Section, 8> sections;
        /// The memory that reading the sections searches: each section's list and entries, and those of its nested
        /// lists, but not those of the children.
        boost::container::small_vector<MemoryBlock, 32> reads;
    };

    explicit Plan(const PropList& list) : mGeneration(AdapterRegistryGeneration())
    {
        if (const PropList* root = list.GetSubList(kRootKey)) {
            mHasRoot = true;
            mRoot = PlanNode(*root);
        }
    }

    bool Holds() const { return mGeneration == AdapterRegistryGeneration(); }
    /// Whether the list has a root description at all, planned or not.
    bool HasRoot() const { return mHasRoot; }
    /// The root, when its adapter is known.
    const std::optional<std::uint32_t>& Root() const { return mRoot; }
    const Node& GetNode(std::uint32_t index) const { return mNodes[index]; }

private:
    std::optional<std::uint32_t> PlanNode(const PropList& description)
    {
        const UTF16String* adapterName = FindText(description, kAdapterKey);
        const UI_NodeAdapterBase* adapter =
            adapterName && !adapterName->empty() ? UI_NodeAdapterBase::GetAdapterForName(*adapterName) : nullptr;
        if (!adapter)
            return std::nullopt;
        const auto index = static_cast<std::uint32_t>(mNodes.size());
        mNodes.push_back({adapter,
                          FindText(description, kClassNameKey),
                          FindValue<StdString>(description, GetIDPropertyName()),
                          {}});
        const PropList* sections = description.GetSubList(kSectionsKey);
        if (!sections)
            return index;
        std::uint32_t count = 0;
        sections->GetValue(kCountKey, count);
        for (const auto& [number, section] : IndexedSubLists(*sections, kSectionPrefix, count)) {
            const UTF16String* levelName = FindText(*section, kSectionNameKey);
            const UI_NodeAdapterBase* level = levelName ? UI_NodeAdapterBase::GetAdapterForName(*levelName) : nullptr;
            if (!level)
                continue;
            // The children are planned before the section is kept: planning them grows the list of nodes.
            std::vector<std::uint32_t> children;
            if (level->CanHaveChildren())
                children = PlanChildren(*section);
            NoteReads(*section, mNodes[index].reads);
            mNodes[index].sections.push_back({section, level, std::move(children)});
        }
        return index;
    }

    static void NoteReads(const PropList& section, boost::container::small_vector<MemoryBlock, 32>& reads)
    {
        // Texts too long to be kept inside their entries lie apart from them: keys, which every search compares, and
        // the values, which the node copies.
        const auto noteText = [&reads](const auto& text, const auto& entry) {
            const auto* bytes = reinterpret_cast<const char*>(text.data());
            const auto* inEntry = reinterpret_cast<const char*>(&entry);
            if (bytes < inEntry || bytes >= inEntry + sizeof entry)
                reads.push_back({bytes, text.size() * sizeof(text[0])});
        };
        const auto note = [&](const PropList& list) {
            const PropList::Entries& entries = list.GetEntries();
            reads.push_back({&list, sizeof list});
            if (entries.empty())
                return;
            reads.push_back({&*entries.begin(), entries.size() * sizeof(*entries.begin())});
            for (const auto& entry : entries) {
                noteText(entry.first, entry);
                if (const auto* text = std::get_if<UTF16String>(&entry.second))
                    noteText(*text, entry);
                else if (const auto* bytes = std::get_if<StdString>(&entry.second))
                    noteText(*bytes, entry);
            }
        };
        note(section);
        for (const auto& [key, value] : section.GetEntries()) {
            if (const auto* nested = std::get_if<PropList::SubList>(&value); nested && key != kChildrenKey)
                note(nested->Get());
        }
    }

    std::vector<std::uint32_t> PlanChildren(const PropList& section)
    {
        std::vector<std::uint32_t> planned;
        const PropList* children = section.GetSubList(kChildrenKey);
        if (!children)
            return planned;
        std::uint32_t count = 0;
        children->GetValue(kCountKey, count);
        for (const auto& [number, description] : IndexedSubLists(*children, kChildPrefix, count)) {
            if (const std::optional<std::uint32_t> child = PlanNode(*description))
                planned.push_back(*child);
        }
        return planned;
    }

    std::uint64_t mGeneration;
    std::vector<Node> mNodes;
    bool mHasRoot = false;
    std::optional<std::uint32_t> mRoot;
};

/// One build. It enters ids through a journal, so that the caller's map can be put back as it was when the build
/// raises, and freed of the nodes that the finished tree left out (a pane that a later one replaced, say).
class UI_NodeArchive::Reader {
public:
    Reader(UI_NodeArchive& archive, const Plan& plan, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
        : mArchive(archive), mPlan(plan), mIDMap(idMap), mFactory(factory)
    {}

    void Build()
    {
        mArchive.mNodes.clear();
        // The version is not compared: archives of every version, and without one, are read alike.
        if (!mPlan.HasRoot())
            return;
        try {
            if (const std::optional<std::uint32_t> root = mPlan.Root()) {
                if (UI_NodeTagPtr rootTag = ReadNode(mPlan.GetNode(*root), /*isRoot=*/true))
                    mArchive.mNodes.insert(mArchive.mNodes.begin(), std::move(rootTag));
            }
        } catch (...) {
            RestoreIDs();
            throw;
        }
        KeepIDsOfFinishedTree(mArchive.GetRootNode().get());
    }

private:
    UI_NodeTagPtr ReadNode(const Plan::Node& description, bool isRoot)
    {
        static const UTF16String kNoClassName;
        const UI_NodeAdapterBase* adapter = description.adapter;
        UI_NodeTagPtr tag = MakeTag(*adapter, description.className ? *description.className : kNoClassName);
        if (!tag)
            return nullptr;
        const UI_NodePtr node = tag->GetNode();

        const StdString* archivedID =
            description.archivedID && !description.archivedID->empty() ? description.archivedID : nullptr;
        if (archivedID)
            EnterID(*archivedID, node.get());

        ReadSections(node, description);

        if (const StdString ownID = node->UI_GetNodeID(); !ownID.empty())
            EnterID(ownID, node.get());
        else if (archivedID)
            node->UI_SetNodeID(*archivedID);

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
    void ReadSections(const UI_NodePtr& node, const Plan::Node& description)
    {
        // The lists lie scattered over memory that building the nodes has long since pushed out of the cache. Asking
        // for all of a node's at once lets the loads overlap, where the adapters' searches would wait for each in turn.
        for (const Plan::MemoryBlock& block : description.reads) {
            const char* const start = static_cast<const char*>(block.start);
            for (std::size_t offset = 0; offset < block.bytes; offset += kCacheLineBytes)
                __builtin_prefetch(start + offset);
        }
        for (const Plan::Section& section : description.sections) {
            section.level->SetProperties(node, *section.properties);
            section.level->Localize(node);
            if (section.level->CanHaveChildren())
                ReadChildren(node, section);
        }
    }

    /// Each child is attached once its whole subtree is built.
    void ReadChildren(const UI_NodePtr& parent, const Plan::Section& section)
    {
        for (const std::uint32_t child : section.children) {
            if (UI_NodeTagPtr tag = ReadNode(mPlan.GetNode(child), /*isRoot=*/false)) {
                mArchive.mNodes.push_back(tag);
                section.level->ChildPushBack(parent, tag->GetNode());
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
    const Plan& mPlan;
    UI_NodeIDMap& mIDMap;
    const UI_NodeFactory& mFactory;
    std::vector<Entered> mEntered;
};

void UI_NodeArchive::BuildFromPropList(const PropList& list, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
{
    const Plan plan(list);
    Reader(*this, plan, idMap, factory).Build();
}

void UI_NodeArchive::BuildFromPropList(const PropList& list, std::shared_ptr<const Plan>& plan, UI_NodeIDMap& idMap,
                                       const UI_NodeFactory& factory)
{
    if (!plan || !plan->Holds())
        plan = std::make_shared<const Plan>(list);
    // The build holds its own reference: a factory or adapter that builds the same list again may replace the plan.
    const std::shared_ptr<const Plan> held = plan;
    Reader(*this, *held, idMap, factory).Build();
}

void UI_NodeArchive::BuildFromXML(std::string_view xml, UI_NodeIDMap& idMap, const UI_NodeFactory& factory)
{
    PropList list;
    qelcore::proplist::utils::ReadPropList(xml, list);
    BuildFromPropList(list, idMap, factory);
}

} // namespace qelui::ui
