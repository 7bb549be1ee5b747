/*
 * Finds a named property of a UI node by asking the node's adapters in turn, and converts the
 * stored value to the type the caller wants. The public overloads share one template, which
 * fetches the adapter set, lets one adapter after another fill a fresh property list, and follows
 * separators in the name into sub-lists. A value that cannot be read as the wanted type counts as
 * missing, so the search goes on to the next adapter.
 */
#include <qelui/automation/properties/FuzzyPropertyManager.h>
#include <qelui/core/debug/Trace.h>
#include <qelui/core/proplist/PropList.h>
#include <qelui/platform/time/OS_Time.h>

#include <cstdint>
#include <sstream>

namespace qelui::automateui {

using qelcore::proplist::PropList;

namespace {

constexpr char kAdapterTimeTrace[] = "GetAdapters elapsed time: ";

/// The list that holds the value of a name, and the value's key in it; null when a sub-list on the way is missing.
const PropList* FindValueList(const PropList& properties, std::string_view name, std::string_view separators,
                              std::string_view& key)
{
    const PropList* list = &properties;
    if (!separators.empty()) {
        // Any single character of the separators cuts the name, and each part before the last must
        // be a sub-list. With separators "./", the name "a.b/c" opens a, then b inside it, and
        // leaves c as the key. Without separators the whole name is the key.
        for (std::size_t cut = name.find_first_of(separators); cut != std::string_view::npos;
             cut = name.find_first_of(separators)) {
            list = list->GetSubList(name.substr(0, cut));
            if (!list)
                return nullptr;
            name.remove_prefix(cut + 1);
        }
    }
    // The key is a view into the caller's name and the list belongs to the caller's properties, so
    // both must outlive the result.
    key = name;
    return list;
}

bool ReadValue(const PropList& list, std::string_view key, UTF16String& value)
{
    if (list.GetValue(key, value))
        return true;
    // Text may also be stored narrow; it is then taken as UTF-8 and widened.
    StdString text;
    if (!list.GetValue(key, text))
        return false;
    value = UTF8to16(text);
    return true;
}

bool ReadValue(const PropList& list, std::string_view key, long& value)
{
    // Only the low 32 bits of the wide integers are kept.
    const auto readAs = [&]<class Stored>(Stored stored) {
        if (!list.GetValue(key, stored))
            return false;
        // The cast wraps rather than clamps: a stored 4294967301 reads as 5, while an int32 of -1
        // stays -1 where long has 32 bits, as on Windows.
        value = static_cast<long>(static_cast<std::uint32_t>(stored));
        return true;
    };
    // Each argument picks the stored type to try and doubles as the buffer for the read. The first
    // type that succeeds ends the chain.
    return readAs(std::uint16_t{}) || readAs(std::uint32_t{}) || readAs(std::int32_t{}) || readAs(std::int64_t{}) ||
           readAs(std::uint64_t{});
}

bool ReadValue(const PropList& list, std::string_view key, float& value)
{
    if (list.GetValue(key, value))
        return true;
    double wide = 0;
    if (!list.GetValue(key, wide))
        return false;
    value = static_cast<float>(wide);
    return true;
}

bool ReadValue(const PropList& list, std::string_view key, bool& value)
{
    return list.GetValue(key, value);
}

} // namespace

FuzzyPropertyManager::FuzzyPropertyManager(StdString separators) : mSeparators(std::move(separators)) {}

FuzzyPropertyManager::~FuzzyPropertyManager() = default;

AdapterSetPtr FuzzyPropertyManager::GetAdapters(ui::UI_NodePtr node)
{
    const utility::OS_Time start = utility::CurrentTime();
    AdapterSetPtr adapters = mAdapterManager.GetAdaptersForNodeType(std::move(node));
    const double elapsed = utility::CurrentTime() - start;
    std::ostringstream trace;
    trace << kAdapterTimeTrace << elapsed << '\n';
    qelcore::debug::DebugTrace(trace.str());
    return adapters;
}

template <class Value>
bool FuzzyPropertyManager::GetProperty(ui::UI_NodePtr node, const StdString& name, Value& value)
{
    // The node is copied here, not moved, because the adapters need it again below. A null node
    // gets an empty set and so ends in false.
    const AdapterSetPtr adapters = GetAdapters(node);
    for (const auto& [depth, adapter] : *adapters) {
        PropList properties;
        adapter->GetProperties(node, properties, /*omitChoiceItems=*/false);
        std::string_view key;
        if (const PropList* list = FindValueList(properties, name, mSeparators, key);
            list && ReadValue(*list, key, value))
            return true;
    }
    return false;
}

bool FuzzyPropertyManager::GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, UTF16String& value)
{
    return GetProperty(std::move(node), name, value);
}

bool FuzzyPropertyManager::GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, long& value)
{
    return GetProperty(std::move(node), name, value);
}

bool FuzzyPropertyManager::GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, float& value)
{
    return GetProperty(std::move(node), name, value);
}

bool FuzzyPropertyManager::GetFuzzyPropertyForNode(ui::UI_NodePtr node, const StdString& name, bool& value)
{
    return GetProperty(std::move(node), name, value);
}

bool FuzzyPropertyManager::GetMainAdapterNameForNode(ui::UI_NodePtr node, UTF16String& name)
{
    const AdapterSetPtr adapters = GetAdapters(std::move(node));
    if (adapters->empty())
        return false;
    name = adapters->begin()->second->GetName();
    return true;
}

} // namespace qelui::automateui
