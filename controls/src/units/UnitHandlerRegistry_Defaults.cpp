/*
 * Fills the registry with its built-in handlers. Each row of a table describes one unit, and
 * MakeHandler turns it into a handler of the default or a named class. The rows are then
 * registered from top to bottom, which fixes their precedence in look-ups by text. Factors lead to
 * points, the base unit.
 */
#include <qelui/controls/units/UnitHandlerRegistry.h>

#include <qelui/controls/units/CommonUnitHandler.h>
#include <qelui/platform/utility/Symbols.h>

namespace qelui::controls {

using enum NumberEditUnit;

namespace {

// The table fills this by position, so the order of the fields must match that of the values in
// each row.
struct DefaultUnit {
    NumberEditUnit unit;
    UTF16String keyPart;
    UTF16String description;
    UTF16String format;
    // Numerator and denominator of the size in points. An inch is 72/1, so 2 inches are 144
    // points; a millimeter is 720/254, about 2.835 points. Keeping the two whole numbers apart
    // avoids a rounded factor in the table.
    UnitHandlerBase::Factor factor;
    std::vector<UTF16String> mnemonics;
    std::map<int, UnitIncrements> increments;
};

template <class Handler = CommonUnitHandler>
UnitHandlerPtr MakeHandler(const DefaultUnit& unit)
{
    // The key part must be unique, or two units would share their strings. Key and default text
    // are joined by "=", so the inch's description ends in "unithandler/inch/description=inch".
    const UTF16String path = L"$$$/qelui/controls/unithandler/" + unit.keyPart;
    // Percent and degree are not lengths, so they are marked as not convertible from base.
    // CalculateToBaseUnit then leaves their numbers as they are, and ConvertToBaseString goes
    // through ConvertValue instead.
    return boost::make_shared<Handler>(UnitHandlerData{
        .mnemonics = unit.mnemonics,
        .description = path + L"/description=" + unit.description,
        .numerator = unit.factor.first,
        .denominator = unit.factor.second,
        .placementFormat = path + L"/formatter=" + unit.format,
        .unit = unit.unit,
        .canConvertFromBase = unit.unit != Percent && unit.unit != Degree,
        .increments = unit.increments,
    });
}

} // namespace

// Handlers are appended, so a second run without a Reset would add duplicates that look-ups by
// unit never reach. NoUnit, Base16 and Time get no handler here.
void UnitHandlerRegistry::RegisterDefaultUnitHandlers()
{
    const std::map<int, UnitIncrements> tenths = {{1, {1, 10, 0.1, 1}}};
    const std::map<int, UnitIncrements> quarterMillimeters = {{1, {1, 4, 0.5, 1}}};

    // The order counts for look-ups by text: "points" holds "in", and "pixel" holds "pi".
    // clang-format off
    const UnitHandlerPtr handlers[] = {
        MakeHandler({Point, L"point", L"point", L"# $", {1, 1}, {L"pt", L"point", L"points"}, tenths}),
        MakeHandler({Inch, L"inch", L"inch", L"# $", {72, 1}, {L"in", L"inch", L"inches", L"\""},
                     {{1, {0.1, 10, 1, 1}}, {2, {0.1, 10, 0.6, 1}}, {3, {0.125, 8, 0.48, 1}}, {4, {0.125, 8, 0.5, 1}}}}),
        MakeHandler({CM, L"cm", L"centimeter", L"# $", {7200, 254},
                     {L"cm", L"centimeter", L"centimeters", L"centimetre", L"centimetres"}, {{2, {0.1, 10, 0.5, 1}}}}),
        MakeHandler({MM, L"mm", L"millimeter", L"# $", {720, 254},
                     {L"mm", L"millimeter", L"millimeters", L"millimetre", L"millimetres"}, {{1, {1, 10, 0.5, 1}}}}),
        MakeHandler<AsianTypesUnitHandler>({Q, L"q", L"Kyu units", L"# $", {720, 1016}, {L"Q"}, quarterMillimeters}),
        MakeHandler<AsianTypesUnitHandler>({Ha, L"ha", L"Ha units", L"# $", {720, 1016}, {L"H", L"Ha"},
                                            quarterMillimeters}),
        MakeHandler({Pixel, L"pixel", L"pixel", L"# $", {72, 72}, {L"px", L"pixel", L"pixels"}, tenths}),
        MakeHandler<PercentUnitHandler>({Percent, L"percent", L"percent", L"#%", {1, 1}, {L"%"}, tenths}),
        MakeHandler<PicaUnitHandler>({Pica, L"pica", L"pica", L"#$", {12, 1}, {L"p", L"pc", L"pi", L"pica", L"picas"},
                                      {{2, {1.0 / 12, 12, 1, 1}}}}),
        MakeHandler({Degree, L"degree", L"degree", L"#$", {1, 1}, {utility::GetDegreeSymbol()}, tenths}),
    };
    // clang-format on
    for (const UnitHandlerPtr& handler : handlers)
        RegisterUnitHandler(handler);
}

} // namespace qelui::controls
