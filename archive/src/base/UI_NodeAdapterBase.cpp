/*
 * Keeps two lookup tables and supplies the default behaviour of adapters. One table finds an
 * adapter by name; constructors fill it and destructors empty it. The other finds the adapter and
 * class name of a live node, and the node tags fill it through RegisterNode and UnregisterNode.
 * Writing goes from a node to its adapter and on through the base adapters, reading from a name to
 * the adapter that makes the node.
 */
#include "ArchiveFormat.h"

#include <qelui/archive/base/UI_NodeAdapterBase.h>
#include <qelui/archive/base/UI_NodeTag.h>
#include <qelui/core/config/Localizer.h>
#include <qelui/core/proplist/PropList.h>

#include <array>
#include <unordered_map>

namespace qelui::ui {

namespace {

using AdapterMap = UI_NodeAdapterBase::AdapterMap;
using NodeAdapterMap = UI_NodeAdapterBase::NodeAdapterMap;

/// The adapters by name: sorted, for the walks over them, and hashed, for the builder, which looks a name up for every
/// section of every node it reads. The hashed index views the names that the sorted map keeps.
struct AdapterRegistry {
    AdapterMap sorted;
    std::unordered_map<UTF16StringView, const UI_NodeAdapterBase*> byName;
    std::uint64_t generation = 0;

    void Add(const UTF16String& name, const UI_NodeAdapterBase* adapter)
    {
        const auto entry = sorted.insert_or_assign(name, adapter).first;
        // The view is made from the key that the map keeps, not from the argument: that belongs to
        // an adapter, which may die while a later one of the same name still uses the entry.
        byName.insert_or_assign(UTF16StringView(entry->first), adapter);
        ++generation;
    }

    /// Takes the name out while it still finds this adapter: a newer one of the same name keeps its entry.
    void Remove(const UTF16String& name, const UI_NodeAdapterBase* adapter)
    {
        const auto entry = sorted.find(name);
        if (entry == sorted.end() || entry->second != adapter)
            return;
        // The view goes first, since erasing it still has to hash and compare the text that the
        // sorted entry owns.
        byName.erase(UTF16StringView(entry->first));
        sorted.erase(entry);
        ++generation;
    }
};

// Made by the first registration, so that it outlives every adapter of the library: statics die in the reverse
// order of their construction.
AdapterRegistry& GetRegistry()
{
    static AdapterRegistry registry;
    return registry;
}

AdapterMap& GetAdapterMap()
{
    return GetRegistry().sorted;
}

NodeAdapterMap& GetNodeAdapterMap()
{
    static NodeAdapterMap nodes;
    return nodes;
}

struct NumberFormatKey {
    const char* key;
    Flags<unsigned short> flag; ///< None for "formatNormal", which is always written false and never read.
};

constexpr std::array<NumberFormatKey, 7> kNumberFormatKeys{{
    {"formatNormal", {}},
    {"formatNoLocalization", Flags<unsigned short>{0x0001}},
    {"formatLeadingSpaces", Flags<unsigned short>{0x0002}},
    {"formatNoTrailingZeros", Flags<unsigned short>{0x0004}},
    {"formatUseSeparator", Flags<unsigned short>{0x0008}},
    {"formatAlwaysSign", Flags<unsigned short>{0x0010}},
    {"formatPadSign", Flags<unsigned short>{0x0020}},
}};

bool IsLocalizationKey(UTF16StringView text)
{
    constexpr UTF16StringView kKeyStart = L"$$$/";
    constexpr UTF16StringView kKeyStartInParentheses = L"($$$/";
    return text.starts_with(kKeyStart) || text.starts_with(kKeyStartInParentheses);
}

} // namespace

// Registers under mName, since the parameter has been moved from by then. A second adapter of the
// same name takes over the entry for later lookups.
UI_NodeAdapterBase::UI_NodeAdapterBase(UTF16String name, const UI_NodeAdapterBase* baseAdapter, bool canCreateObject,
                                       bool canHaveChildren)
    : mName(std::move(name)),
      mBaseAdapter(baseAdapter),
      mCanCreateObject(canCreateObject),
      mCanHaveChildren(canHaveChildren)
{
    GetRegistry().Add(mName, this);
}

// A copy is not registered: lookups by name still find the original, and Remove leaves that entry
// alone when the copy dies, because the pointers differ.
UI_NodeAdapterBase::UI_NodeAdapterBase(const UI_NodeAdapterBase& other)
    : mName(other.mName),
      mBaseAdapter(other.mBaseAdapter),
      mCanCreateObject(other.mCanCreateObject),
      mCanHaveChildren(other.mCanHaveChildren)
{}

UI_NodeAdapterBase& UI_NodeAdapterBase::operator=(const UI_NodeAdapterBase& other)
{
    if (this == &other)
        return *this;
    mName = other.mName;
    mBaseAdapter = other.mBaseAdapter;
    mCanCreateObject = other.mCanCreateObject;
    mCanHaveChildren = other.mCanHaveChildren;
    mProbeState = ProbeState::NotProbed;
    mProbedType = nullptr;
    return *this;
}

UI_NodeAdapterBase::~UI_NodeAdapterBase()
{
    // A destroyed adapter must not be found again.
    GetRegistry().Remove(mName, this);
}

// Walks from this adapter towards its bases and stops at the first that can have children, this
// one included; null when none can. ChildPushBack and ChildRemove need such an adapter.
const UI_NodeAdapterBase* UI_NodeAdapterBase::GetContainerAdapter() const
{
    for (const UI_NodeAdapterBase* level = this; level; level = level->GetBaseAdapter()) {
        if (level->CanHaveChildren())
            return level;
    }
    return nullptr;
}

// The tag enters the node in the node map. CreateNode of this class makes none, so callers test
// the tag's node and not the tag.
UI_NodeTagPtr UI_NodeAdapterBase::CreateObject() const
{
    return MakeRef<UI_NodeTag>(CreateNode(), this, UTF16String());
}

void UI_NodeAdapterBase::GetPropertyNames(UI_NodePtr, PropertyNames&) const {}

void UI_NodeAdapterBase::GetProperties(UI_NodePtr, PropList&) const {}

// Drops the flag and forwards, so an adapter without choice items needs only the version with two
// arguments.
void UI_NodeAdapterBase::GetProperties(UI_NodePtr node, PropList& section, bool) const
{
    GetProperties(std::move(node), section);
}

void UI_NodeAdapterBase::SetProperties(UI_NodePtr, const PropList&) const {}

bool UI_NodeAdapterBase::DoesWorkWithNode(UI_NodePtr) const
{
    return false;
}

void UI_NodeAdapterBase::Localize(UI_NodePtr) const {}

// False sends the archive on to the base adapter; the first level that answers true ends that
// walk.
bool UI_NodeAdapterBase::AutoLayout(limner::Limner*, UI_NodePtr, UI_NodePtr) const
{
    return false;
}

void UI_NodeAdapterBase::ChildPushBack(UI_NodePtr parent, UI_NodePtr child) const
{
    Require(parent && child);
    Require(CanHaveChildren());
    parent->ChildPushBack(std::move(child));
}

void UI_NodeAdapterBase::ChildRemove(UI_NodePtr parent, UI_NodePtr child) const
{
    Require(parent && child);
    Require(CanHaveChildren());
    parent->ChildRemove(std::move(child));
}

UI_NodeAdapterBase::ChildIterator UI_NodeAdapterBase::ChildBegin(UI_NodePtr parent) const
{
    return parent->ChildBegin();
}

UI_NodeAdapterBase::ChildIterator UI_NodeAdapterBase::ChildEnd(UI_NodePtr parent) const
{
    return parent->ChildEnd();
}

PointT<float> UI_NodeAdapterBase::GetDefaultSize() const
{
    constexpr PointT<float> kDefaultSize{80, 19};
    return kDefaultSize;
}

void UI_NodeAdapterBase::Finalize(UI_NodePtr) const {}

void UI_NodeAdapterBase::ChildPlacementChanged(UI_NodePtr, UI_NodePtr) const {}

UI_NodePtr UI_NodeAdapterBase::CreateNode() const
{
    return nullptr;
}

// Rises by one with every registration and every removal that takes effect: two adapters added and
// one removed give 3. A build plan stores the number with its adapter pointers and counts as stale
// once it differs.
std::uint64_t archiveformat::AdapterRegistryGeneration()
{
    return GetRegistry().generation;
}

const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForName(const UTF16String& name)
{
    const auto& adapters = GetRegistry().byName;
    const auto entry = adapters.find(UTF16StringView(name));
    return entry == adapters.end() ? nullptr : entry->second;
}

const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForNode(const UI_Node* node)
{
    const NodeAdapterMap& nodes = GetNodeAdapterMap();
    const auto entry = nodes.find(node);
    return entry == nodes.end() ? nullptr : entry->second.adapter;
}

UTF16String UI_NodeAdapterBase::GetClassNameForNode(const UI_Node* node)
{
    const NodeAdapterMap& nodes = GetNodeAdapterMap();
    const auto entry = nodes.find(node);
    return entry == nodes.end() ? UTF16String() : entry->second.className;
}

// Makes one node, notes its dynamic type and lets the node go. The type_info outlives the node, so
// the pointer can be kept. An adapter that makes no node is remembered as NoNode and not asked
// again.
const std::type_info* UI_NodeAdapterBase::ProbedType() const
{
    if (mProbeState == ProbeState::NotProbed) {
        // The probe tag unregisters and releases its node as it goes.
        const UI_NodeTagPtr probe = CreateObject();
        const UI_Node* made = probe->GetNode().get();
        mProbedType = made ? &typeid(*made) : nullptr;
        mProbeState = made ? ProbeState::Made : ProbeState::NoNode;
    }
    return mProbedType;
}

// Matches the exact type only, so a node of a derived class is not found through its base. When
// several adapters make the same type, the first in the sorted map wins. The first search may make
// a node for each adapter it passes; later ones use the cached types.
const UI_NodeAdapterBase* UI_NodeAdapterBase::GetAdapterForNodeType(const UI_Node* node)
{
    if (!node)
        return nullptr;
    const std::type_info& wanted = typeid(*node);
    for (const auto& [name, adapter] : GetAdapterMap()) {
        if (!adapter->CanCreateObject())
            continue;
        // Type identity across modules compares the type_info objects, not their addresses.
        const std::type_info* made = adapter->ProbedType();
        if (made && *made == wanted)
            return adapter;
    }
    return nullptr;
}

// Overwrites an entry that exists, which is how a tag changes its class name. The key is a bare
// pointer that keeps nothing alive, so the entry must go before the node does.
void UI_NodeAdapterBase::RegisterNode(const UI_Node* node, const UI_NodeAdapterBase* adapter,
                                      const UTF16String& className)
{
    NodeAdapterEntry& entry = GetNodeAdapterMap()[node];
    entry.adapter = adapter;
    entry.className = className;
}

void UI_NodeAdapterBase::UnregisterNode(const UI_Node* node)
{
    GetNodeAdapterMap().erase(node);
}

UI_NodeAdapterBase::AdapterMap::const_iterator UI_NodeAdapterBase::AdapterBegin()
{
    return GetAdapterMap().cbegin();
}

UI_NodeAdapterBase::AdapterMap::const_iterator UI_NodeAdapterBase::AdapterEnd()
{
    return GetAdapterMap().cend();
}

// Writes all seven keys: flags of 0x0005 give true for formatNoLocalization (0x0001) and
// formatNoTrailingZeros (0x0004), false for the other five.
void UI_NodeAdapterBase::NumberFormatFlagsToPropList(Flags<unsigned short> flags, PropList& section)
{
    for (const NumberFormatKey& key : kNumberFormatKeys)
        section.SetValue(key.key, key.flag.Any() && flags.Test(key.flag));
}

void UI_NodeAdapterBase::NumberFormatFlagsFromPropList(Flags<unsigned short>& flags, const PropList& section)
{
    for (const NumberFormatKey& key : kNumberFormatKeys) {
        if (!key.flag.Any())
            continue;
        // Fresh for each key, so that the answer for one flag cannot carry over to the next.
        bool on = false;
        section.GetValue(key.key, on);
        flags.Set(key.flag, on);
    }
}

void UI_NodeAdapterBase::AddNumberFormatPropertyNames(PropertyNames& names)
{
    for (const NumberFormatKey& key : kNumberFormatKeys)
        names.push_back(AsciiToUTF16(key.key));
}

// True does not mean that the text changed: "A" returns true and "OK" returns false, both left as
// they are. A text that starts like a key returns true only when the localiser has an answer,
// which then replaces it.
bool LocalizeAdapterString(UTF16String& text)
{
    if (text.empty())
        return false;
    if (text.size() == 1)
        return true;
    // The localiser answers nothing for what is no key; such texts need no conversion to find that out.
    if (!IsLocalizationKey(text))
        return false;
    UTF16String localized = qelcore::config::Localize(UTF16to8(text));
    if (localized.empty())
        return false;
    text = std::move(localized);
    return true;
}

} // namespace qelui::ui
