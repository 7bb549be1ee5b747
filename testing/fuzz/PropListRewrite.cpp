/*
 * Reads a text into a property list, changes one entry picked at random at any depth, and writes
 * the whole list back as text. Each entry of the tree is first gathered as a pointer to its list
 * and a key; one of them is then removed, replaced by a value of a random type, or set to a limit
 * of its own type. The gathered pointers rely on the tree staying as it was, so only one change
 * follows each gathering. All choices come from the caller's engine, so the same text and engine
 * state give the same choices.
 */
#include "PropListRewrite.h"

#include <qelui/core/config/Error.h>
#include <qelui/core/proplist/PropListUtils.h>

#include <cmath>
#include <limits>
#include <vector>

namespace qelui::fuzz {
namespace {

using qelcore::StdString;
using qelcore::UTF16String;
using qelcore::proplist::PropList;
using Value = PropList::Value;

constexpr std::size_t kLongArray = 5000;

struct Place {
    PropList* list;
    StdString key;
};

// A sublist's own entry goes in before the entries inside it, so a whole sublist can be picked as
// well as a single leaf. For {a, b: {c}} the places are a, b and c, the last with a pointer to the
// inner list.
void CollectPlaces(PropList& list, std::vector<Place>& places)
{
    for (const StdString& key : list.GetKeys()) {
        places.push_back({&list, key});
        if (PropList* inner = list.GetSubList(key))
            CollectPlaces(*inner, places);
    }
}

template <class T>
std::vector<T> Extremes()
{
    using Limits = std::numeric_limits<T>;
    // The conversions wrap for unsigned and narrow types, so values may repeat: for std::uint16_t,
    // -1 gives 65535, which is the maximum again, and 65536 gives 0.
    std::vector<T> values{Limits::max(), Limits::lowest(), T(0), T(1), static_cast<T>(-1)};
    // For a floating type min() is the smallest positive normal number, not the most negative one,
    // which lowest() gives above.
    if constexpr (std::is_floating_point_v<T>)
        values.insert(values.end(), {Limits::quiet_NaN(), Limits::infinity(), -Limits::infinity(), Limits::min(),
                                     Limits::denorm_min(), T(1e30), T(-1e30)});
    else
        values.insert(values.end(), {static_cast<T>(255), static_cast<T>(256), static_cast<T>(65536)});
    return values;
}

/// The same type at one of its limits, where it has limits; else nothing.
std::optional<Value> AtALimit(const Value& value, std::mt19937_64& random)
{
    return std::visit(
        [&random]<class T>(const T&) -> std::optional<Value> {
            // std::is_arithmetic holds for bool as well, so bool is taken out by hand and ends in
            // the branch without a limit.
            if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
                const std::vector<T> values = Extremes<T>();
                return Value(values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)]);
            } else if constexpr (std::is_same_v<T, std::vector<std::int32_t>>) {
                return Value(std::vector<std::int32_t>(kLongArray, std::numeric_limits<std::int32_t>::max()));
            } else if constexpr (std::is_same_v<T, std::vector<float>>) {
                return Value(std::vector<float>(kLongArray, std::numeric_limits<float>::quiet_NaN()));
            } else {
                return std::nullopt;
            }
        },
        value);
}

/// A value of some type, whatever the one it replaces.
Value AnyValue(std::mt19937_64& random)
{
    const std::vector<Value> values{
        Value(true),
        Value(std::int16_t{-1}),
        Value(std::uint16_t{65535}),
        Value(std::int32_t{-1}),
        Value(std::numeric_limits<std::int32_t>::max()),
        Value(std::numeric_limits<std::uint32_t>::max()),
        Value(std::numeric_limits<std::int64_t>::lowest()),
        Value(std::numeric_limits<std::uint64_t>::max()),
        Value(std::numeric_limits<float>::quiet_NaN()),
        Value(-std::numeric_limits<double>::infinity()),
        Value(StdString()),
        Value(StdString("qelui::ui::UI_SubView")),
        Value(UTF16String(L"qelui::controls::UI_TextButton")),
        Value(std::vector<std::int32_t>{}),
        Value(std::vector<StdString>{"", "x"}),
        Value(PropList::SubList(PropList())),
    };
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
}

} // namespace

std::string RewriteOneValue(const std::string& text, std::mt19937_64& random)
{
    PropList list;
    try {
        qelcore::proplist::utils::ReadPropList(text, list);
    } catch (const qelcore::config::Error&) {
        return text;
    }
    std::vector<Place> places;
    CollectPlaces(list, places);
    if (places.empty())
        return text;
    const Place& place = places[std::uniform_int_distribution<std::size_t>(0, places.size() - 1)(random)];
    // The key came from this same list and nothing has changed since, so the search finds it.
    const Value& value = place.list->GetEntries().find(place.key)->second;
    enum Change { Remove, AnotherType, Limit, Count };
    switch (static_cast<Change>(std::uniform_int_distribution<int>(0, Count - 1)(random))) {
    case Remove:
        place.list->Remove(place.key);
        break;
    case AnotherType:
        place.list->SetValue(place.key, AnyValue(random));
        break;
    case Limit:
    // The draw stops at Count - 1, so this label only completes the switch. A string or a bool has
    // no limit and gets a value of a random type instead.
    case Count:
        if (std::optional<Value> changed = AtALimit(value, random))
            place.list->SetValue(place.key, std::move(*changed));
        else
            place.list->SetValue(place.key, AnyValue(random));
        break;
    }
    StdString rewritten;
    qelcore::proplist::utils::WritePropList(rewritten, list);
    return rewritten;
}

} // namespace qelui::fuzz
