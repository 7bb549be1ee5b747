/*
 * Keeps the unit handlers, the native unit chosen for each custom unit and the listeners told when
 * such a choice changes. Handlers are found by a linear search in which the first match wins, so
 * the order of registration decides between rivals. The name tables used to parse expressions are
 * caches built from the handlers and are dropped whenever the handlers change. SetNativeUnit
 * stores first and notifies afterwards, so listeners already read the new unit.
 */
#include <qelui/controls/units/UnitHandlerRegistry.h>

#include "UnitExpression.h"

#include <algorithm>

namespace qelui::controls {

using namespace qelcore::utility;
using enum NumberEditUnit;

namespace {

constexpr int kBaseStringDecimalPlaces = 4;

/// The names under which units are stored. The pica has none.
constexpr std::pair<UTF16StringView, NumberEditUnit> kUnitNames[] = {
    {L"NumberEditUnit_NoUnit", NoUnit}, {L"NumberEditUnit_Point", Point}, {L"NumberEditUnit_Inch", Inch},
    {L"NumberEditUnit_MM", MM},         {L"NumberEditUnit_CM", CM},       {L"NumberEditUnit_Percent", Percent},
    {L"NumberEditUnit_Degree", Degree}, {L"NumberEditUnit_Q", Q},         {L"NumberEditUnit_Base16", Base16},
    {L"NumberEditUnit_Pixel", Pixel},   {L"NumberEditUnit_Time", Time},   {L"NumberEditUnit_Ha", Ha},
};

// The predicates dereference each handler unchecked, relying on RegisterUnitHandler to keep nulls
// out. The result is null when nothing fits.
template <class Predicate>
UnitHandlerPtr FindHandler(const std::vector<UnitHandlerPtr>& handlers, Predicate fits)
{
    const auto found = std::ranges::find_if(handlers, fits);
    return found == handlers.end() ? nullptr : *found;
}

} // namespace

UnitHandlerRegistry& UnitHandlerRegistry::Get()
{
    // Created on the first call, with the default handlers already registered by the constructor.
    static UnitHandlerRegistry sRegistry;
    return sRegistry;
}

UnitHandlerRegistry::UnitHandlerRegistry()
{
    RegisterDefaultUnitHandlers();
}

UnitHandlerRegistry::~UnitHandlerRegistry() = default;

void UnitHandlerRegistry::RegisterUnitHandler(UnitHandlerPtr handler)
{
    Require(handler != nullptr);
    mHandlers.push_back(std::move(handler));
    // Cached tables lack the new handler's names. Clearing them also ends the life of any
    // reference GetNameTable has handed out.
    mNameTables.clear();
}

// Leaves no handlers at all, not even the default ones. Native units, custom names and listeners
// stay.
void UnitHandlerRegistry::Reset()
{
    mHandlers.clear();
    mNameTables.clear();
}

UnitHandlerPtr UnitHandlerRegistry::GetUnitHandler(NumberEditUnit unit) const
{
    return FindHandler(mHandlers, [unit](const UnitHandlerPtr& handler) { return handler->GetUnit() == unit; });
}

UnitHandlerPtr UnitHandlerRegistry::GetUnitHandler(const UTF16String& text) const
{
    return FindHandler(mHandlers, [&text](const UnitHandlerPtr& handler) { return handler->StringHasUnit(text); });
}

void UnitHandlerRegistry::SetNativeUnit(CustomNumberEditUnit customUnit, NumberEditUnit unit)
{
    // The message goes out even if the unit is the same as before.
    mNativeUnits[customUnit] = unit;
    SendUnitsChangeMessage(customUnit);
}

NumberEditUnit UnitHandlerRegistry::GetNativeUnit(CustomNumberEditUnit customUnit) const
{
    const auto found = mNativeUnits.find(customUnit);
    return found == mNativeUnits.end() ? NoUnit : found->second;
}

void UnitHandlerRegistry::SetCustomUnitFromString(CustomNumberEditUnit customUnit, const UTF16String& name)
{
    mCustomUnitNames[name] = customUnit;
}

NumberEditUnit UnitHandlerRegistry::GetNativeUnitFromString(const UTF16String& name) const
{
    // The fixed names are tried first, so a custom name equal to one of them is never reached. An
    // unknown name gives NoUnit, just like a custom unit without a native one.
    for (const auto& [unitName, unit] : kUnitNames) {
        if (unitName == name)
            return unit;
    }
    const auto custom = mCustomUnitNames.find(name);
    return custom == mCustomUnitNames.end() ? NoUnit : GetNativeUnit(custom->second);
}

void UnitHandlerRegistry::RegisterNotifyUnitsChange(UnitsChangeListener listener, CustomNumberEditUnit customUnit)
{
    if (!IsCallable(listener))
        return;
    // A listener follows one custom unit at a time. Registering it again moves it to the end of
    // the new unit's list instead of having it told twice.
    DeregisterNotifyUnitsChange(listener);
    // Places only grow and are appended in order, which keeps each list sorted for the binary
    // search in DeregisterNotifyUnitsChange.
    const std::uint64_t place = mNextListenerPlace++;
    mListenerUnits.emplace(listener.get(), Following{customUnit, place});
    mListeners[customUnit].placed.emplace_back(place, std::move(listener));
}

void UnitHandlerRegistry::DeregisterNotifyUnitsChange(UnitsChangeListener listener)
{
    if (!listener)
        return;
    const auto registered = mListenerUnits.find(listener.get());
    if (registered == mListenerUnits.end())
        return;
    const auto [unit, place] = registered->second;
    mListenerUnits.erase(registered);
    Listeners& listeners = mListeners[unit];
    auto& placed = listeners.placed;
    const auto found = std::ranges::lower_bound(placed, place, {}, [](const auto& entry) { return entry.first; });
    if (found == placed.end() || found->first != place)
        return;
    // The entry is emptied but keeps its place number, so the list stays sorted and nothing has to
    // shift on each removal.
    found->second = nullptr;
    // Compacts once more than half of the entries are empty. Of four listeners, the first two
    // removals leave holes (2 and 4 are not above 4); the third gives 6 > 4 and shrinks the list
    // to one entry.
    if (++listeners.emptied * 2 > placed.size()) {
        std::erase_if(placed, [](const auto& entry) { return !entry.second; });
        listeners.emptied = 0;
    }
}

void UnitHandlerRegistry::SendUnitsChangeMessage(CustomNumberEditUnit customUnit)
{
    const auto listeners = mListeners.find(customUnit);
    if (listeners == mListeners.end())
        return;
    // A snapshot: listeners may come and go meanwhile.
    std::vector<UnitsChangeListener> told;
    told.reserve(listeners->second.placed.size() - listeners->second.emptied);
    for (const auto& [place, listener] : listeners->second.placed) {
        if (listener)
            told.push_back(listener);
    }
    for (const UnitsChangeListener& listener : told) {
        // An earlier listener may have deregistered this one or moved it to another unit, so that
        // is checked again just before the call. The snapshot keeps each listener alive, so its
        // address cannot meanwhile belong to another.
        const auto follows = mListenerUnits.find(listener.get());
        // The function is copied so that it can finish even if the call empties or replaces the
        // one in the listener.
        if (const auto function = *listener;
            function && follows != mListenerUnits.end() && follows->second.unit == customUnit)
            function(customUnit);
    }
}

UTF16String UnitHandlerRegistry::ConvertToBaseString(const UTF16String& text, NumberEditUnit unit,
                                                     double reference) const
{
    // A unit written in the text takes precedence over the one passed in.
    UnitHandlerPtr handler = GetUnitHandler(text);
    if (!handler)
        handler = GetUnitHandler(unit);

    double value = StringToNumber(text);
    // Units that cannot convert from base, percent and degree among the defaults, are first
    // resolved against the reference and then converted as the given unit. Without any handler the
    // bare number is used.
    if (handler && handler->CanConvertFromBase())
        value = handler->ToBaseUnitFromString(text);
    else if (handler)
        value = ToBaseUnit(unit, handler->ConvertValue(value, reference));
    return NumberToString(value, /*minWholeDigits=*/1, kBaseStringDecimalPlaces);
}

double UnitHandlerRegistry::ToBaseUnit(NumberEditUnit unit, double value) const
{
    const UnitHandlerPtr handler = GetUnitHandler(unit);
    // A unit without a handler leaves the value unchanged; MultiplyNumbers relies on this for bare
    // factors.
    return handler ? handler->ToBaseUnit(value) : value;
}

} // namespace qelui::controls
