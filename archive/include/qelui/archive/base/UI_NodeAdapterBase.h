#pragma once

#include <qelui/core/utility/SmallBlockAllocator.h>
#include <qelui/platform/Types.h>
#include <qelui/ui/node/UI_Node.h>

#include <map>
#include <typeinfo>
#include <vector>

namespace qelcore::proplist {
class PropList;
}

namespace qelui::ui {

/// What an adapter raises, before it changes anything, for an archived count that asks a node for more than it holds:
/// @0 is the archived count, @1 the most that the node holds.
inline constexpr char kArchivedCountTooLargeKey[] =
    "$$$/qelui/archive/Error/CountTooLarge=An archived view asks for @0 elements, more than the @1 that it can hold.";
/// What an adapter raises, before it changes anything, for an archived count below 0: @0 is the count.
inline constexpr char kArchivedCountNegativeKey[] =
    "$$$/qelui/archive/Error/CountNegative=An archived view asks for @0 elements, and a count is never negative.";

class UI_NodeTag;
/// A counted reference; the tag keeps its node's map entry while one is held.
using UI_NodeTagPtr = boost::intrusive_ptr<UI_NodeTag>;

/// Describes one archivable node class to the archive writer and builder: it makes an instance, writes the
/// properties of its own class level into a section of an archive, reads them back, localises them and reaches the
/// children of a node. Through its base adapter it leads to the adapter of the class that its class derives from, up
/// to the adapter of UI_Node, and an archive gives every level of that chain one section.
///
/// Constructing an adapter registers it under its name, in place of an adapter of the same name; destroying it takes
/// the name out again while the name still finds it. Adapters never change, and are handed around as plain const
/// pointers that nobody owns. The library's own adapters live as long as the library; a host may add adapters for
/// its own classes at any time. Main thread only.
class QELUI_API UI_NodeAdapterBase {
public:
    /// The property list of one section of an archive.
    using PropList = qelcore::proplist::PropList;
    /// Keys in the order that a level writes them.
    using PropertyNames = std::vector<UTF16String>;

    /// What the node map keeps of a node: the adapter that built or describes it, and the name of the host class it
    /// was archived as (empty when none).
    struct NodeAdapterEntry {
        const UI_NodeAdapterBase* adapter = nullptr; ///< Null for an entry that only keeps a class name.
        UTF16String className;                       ///< Empty when the node is archived under the adapter's own name.
    };
    /// The registered adapters by name; the registry holds no ownership.
    using AdapterMap = std::map<UTF16String, const UI_NodeAdapterBase*>;
    /// Every built node has an entry while its archive lives, so the entries come from the small-block pools.
    using NodeAdapterMap = std::map<
        const UI_Node*, NodeAdapterEntry, std::less<>,
        qelcore::utility::SmallBlockAllocator::StdAllocator<std::pair<const UI_Node* const, NodeAdapterEntry>>>;
    /// The children of a parent in the order that archives hold them.
    using ChildIterator = UI_NodeList::iterator;

    /// Registers the adapter under `name`, the full class name of the class it describes ("qelui::ui::UI_Node").
    /// @param baseAdapter the adapter of the base class; null only at the root of a chain.
    /// @param canCreateObject whether CreateNode makes an object of exactly this class; only such adapters answer
    ///        GetAdapterForNodeType.
    UI_NodeAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                       bool canHaveChildren);
    /// A copy is not registered.
    UI_NodeAdapterBase(const UI_NodeAdapterBase& other);
    /// Takes the other's name, base, and flags, and leaves the registry alone: the assigned adapter stays registered
    /// under whatever name it was made with.
    UI_NodeAdapterBase& operator=(const UI_NodeAdapterBase& other);
    virtual ~UI_NodeAdapterBase();

    /// The registered name, the full class name of the class described ("qelui::controls::UI_Slider").
    const UTF16String& GetName() const { return mName; }
    /// The adapter of the class's base class, whose section follows this one's in an archive; null at the root.
    const UI_NodeAdapterBase* GetBaseAdapter() const { return mBaseAdapter; }
    /// Whether CreateNode makes an object of exactly this class; adapters of abstract levels answer false.
    bool CanCreateObject() const { return mCanCreateObject; }

    /// The first adapter along the chain, starting with this one, that can have children; null when none can.
    const UI_NodeAdapterBase* GetContainerAdapter() const;

    /// A tag for a fresh CreateNode() under this adapter, with no class name. Its node is null when this adapter
    /// makes none.
    UI_NodeTagPtr CreateObject() const;

    // What one class level does. Each sees only its own section of an archive.

    /// Appends the keys that this level writes and reads.
    virtual void GetPropertyNames(UI_NodePtr node, PropertyNames& names) const;
    /// Writes this level's properties into `section`.
    /// @param omitChoiceItems leave the item names out of choice lists; the archive writer passes true.
    virtual void GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const;
    /// Reads this level's properties from `section` into the node.
    virtual void SetProperties(UI_NodePtr node, const PropList& section) const;
    /// Whether this adapter can describe the node.
    virtual bool DoesWorkWithNode(UI_NodePtr node) const;
    /// Replaces localisation keys in the node's texts; runs right after SetProperties of the same level.
    virtual void Localize(UI_NodePtr node) const;
    /// Lays out a freshly built root; answers true when this level did, which ends the walk up the chain.
    /// @param limner only measures; null when the build has no drawing supplier.
    virtual bool AutoLayout(limner::Limner* limner, UI_NodePtr node, UI_NodePtr parent) const;

    /// Whether nodes of this class hold children that an archive writes; ChildPushBack and ChildRemove need it.
    bool CanHaveChildren() const { return mCanHaveChildren; }
    /// Raise the contract error for a null parent or child, and for an adapter that cannot have children.
    virtual void ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const;
    /// Takes `child` out of `parent`.
    virtual void ChildRemove(UI_NodePtr parent, UI_NodePtr child) const;
    /// The children that archives hold and that the final pass of a build visits.
    virtual ChildIterator ChildBegin(UI_NodePtr parent) const;
    /// The end of the range that ChildBegin starts.
    virtual ChildIterator ChildEnd(UI_NodePtr parent) const;

    /// The size of a new node of this class in an editor, in pixels; (80, 19) unless an adapter says otherwise.
    virtual PointT<float> GetDefaultSize() const;
    /// Runs once for every built node when the whole tree exists, after the node's children.
    virtual void Finalize(UI_NodePtr node) const;
    /// For hosts that move a child of a built node; the library never calls it.
    virtual void ChildPlacementChanged(UI_NodePtr parent, UI_NodePtr child) const;

    // The registries

    /// Exact and case-sensitive; null when no adapter has the name.
    static const UI_NodeAdapterBase* GetAdapterForName(const UTF16String& name);
    /// From the node map; null for a node without an entry.
    static const UI_NodeAdapterBase* GetAdapterForNode(const UI_Node* node);
    /// From the node map; empty for a node without an entry.
    static UTF16String GetClassNameForNode(const UI_Node* node);
    /// The first creatable adapter in name order whose nodes have exactly the run-time class of `node`; null for a
    /// null node and for a class that no adapter makes. Each adapter is probed with a node of its own only once.
    static const UI_NodeAdapterBase* GetAdapterForNodeType(const UI_Node* node);

    /// Sets the node's entry, in place of any earlier one. UI_NodeTag calls these two.
    static void RegisterNode(const UI_Node* node, const UI_NodeAdapterBase* adapter, const UTF16String& className);
    /// Removes the node's entry, if any; the node itself is not touched.
    static void UnregisterNode(const UI_Node* node);

    /// The registered adapters in name order, the names ordered by their 16-bit code units.
    static AdapterMap::const_iterator AdapterBegin();
    /// The end of the range that AdapterBegin starts.
    static AdapterMap::const_iterator AdapterEnd();

protected:
    /// The default writes nothing; the three-argument form calls it.
    virtual void GetProperties(UI_NodePtr node, PropList& section) const;
    /// A fresh, default-constructed node of the class; null by default.
    virtual UI_NodePtr CreateNode() const;

    // The format flags of the number controls as seven bool keys, "formatNormal" first.

    /// Writes the seven keys; "formatNormal" is always false, each other key true when its flag is set.
    static void NumberFormatFlagsToPropList(Flags<unsigned short> flags, PropList& section);
    /// Sets or clears the six lowest flags from the keys (an absent key counts as false); the others stay.
    static void NumberFormatFlagsFromPropList(Flags<unsigned short>& flags, const PropList& section);
    /// Appends the seven keys' names, "formatNormal" first.
    static void AddNumberFormatPropertyNames(PropertyNames& names);

private:
    /// What GetAdapterForNodeType learnt from this adapter's probe node.
    enum class ProbeState : unsigned char { NotProbed, NoNode, Made };

    const std::type_info* ProbedType() const;

    UTF16String mName;
    const UI_NodeAdapterBase* mBaseAdapter = nullptr;
    bool mCanCreateObject = false;
    bool mCanHaveChildren = false;
    mutable ProbeState mProbeState = ProbeState::NotProbed;
    mutable const std::type_info* mProbedType = nullptr;
};

/// Declares, in the class of an adapter, the three operations of the keys of its own class level: naming them, writing
/// them into a section and reading them from one. GetProperties' other overloads stay visible beside the override.
#define QELUI_NODE_ADAPTER_PROPERTIES                                                                                  \
    void GetPropertyNames(UI_NodePtr node, PropertyNames& names) const override;                                       \
    using UI_NodeAdapterBase::GetProperties;                                                                           \
    void GetProperties(UI_NodePtr node, PropList& section, bool omitChoiceItems) const override;                       \
    void SetProperties(UI_NodePtr node, const PropList& section) const override

/// Replaces a text that is a localisation key ("$$$/..." or "($$$/...)") by its display text, and answers whether
/// the caller is to set the text again. An empty text answers false; a text of one character answers true and stays.
QELUI_API bool LocalizeAdapterString(UTF16String& text);

} // namespace qelui::ui
