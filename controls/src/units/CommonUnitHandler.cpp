#include <qelui/controls/units/CommonUnitHandler.h>

#include <qelui/core/config/Localizer.h>
#include <qelui/core/text/TextUtils.h>

#include <cmath>
#include <numeric>

namespace qelui::controls {

using namespace qelcore::utility;

namespace {

constexpr double kPointsPerPica = 12;
constexpr double kHundredPercent = 100;

void Reduce(std::uint64_t& numerator, std::uint64_t& denominator)
{
    if (const std::uint64_t divisor = std::gcd(numerator, denominator); divisor > 1) {
        numerator /= divisor;
        denominator /= divisor;
    }
}

void ReplaceFirst(UTF16String& text, UTF16Char placeholder, const UTF16String& with)
{
    if (const std::size_t position = text.find(placeholder); position != UTF16String::npos)
        text.replace(position, 1, with);
}

template <class Predicate>
UTF16StringView FindLongest(const std::vector<UTF16String>& names, Predicate matches)
{
    UTF16StringView longest;
    for (const UTF16String& name : names) {
        if (name.size() > longest.size() && matches(name))
            longest = name;
    }
    return longest;
}

auto OccursIn(const UTF16String& text)
{
    return [&text](const UTF16String& name) { return text.find(name) != UTF16String::npos; };
}

} // namespace

UnitHandlerBase::~UnitHandlerBase() = default;

CommonUnitHandler::CommonUnitHandler(UnitHandlerData data)
    : mData(std::move(data)), mFormatKey(UTF16to8(mData.placementFormat))
{
    for (UTF16String& mnemonic : mData.mnemonics)
        ToLowerCase(mnemonic);
}

bool CommonUnitHandler::StringHasUnit(const UTF16String& text) const
{
    return std::ranges::any_of(mData.mnemonics, OccursIn(LowerCase(text)));
}

double CommonUnitHandler::ToBaseUnit(double value) const
{
    return value * static_cast<double>(mData.numerator) / static_cast<double>(mData.denominator);
}

double CommonUnitHandler::FromBaseUnit(double points) const
{
    return points * static_cast<double>(mData.denominator) / static_cast<double>(mData.numerator);
}

double CommonUnitHandler::ToBaseUnitFromString(const UTF16String& text) const
{
    UTF16String expression = LowerCase(text);
    ReplaceAllStringInString(expression, FindLongest(mData.mnemonics, OccursIn(expression)), L"");
    return ToBaseUnit(Calculate(expression));
}

double CommonUnitHandler::ConvertValueFromUnit(double value, UnitHandlerPtr from) const
{
    Require(from != nullptr);
    if (from->GetUnit() == GetUnit())
        return value;

    // In lowest terms the ratio is exact, so that an inch is 25.4 mm to the last bit.
    auto [fromNumerator, fromDenominator] = from->GetConversionFactorToPoint();
    auto [toNumerator, toDenominator] = GetConversionFactorToPoint();
    Reduce(fromNumerator, fromDenominator);
    Reduce(toNumerator, toDenominator);
    Reduce(fromNumerator, toNumerator);
    Reduce(fromDenominator, toDenominator);
    const double numerator = static_cast<double>(fromNumerator) * static_cast<double>(toDenominator);
    const double denominator = static_cast<double>(fromDenominator) * static_cast<double>(toNumerator);
    return value * numerator / denominator;
}

void CommonUnitHandler::GetUnitFormattedMnemonic(UTF16String& name) const
{
    name = mData.mnemonics.empty() ? UTF16String() : mData.mnemonics.front();
}

UTF16String CommonUnitHandler::GetFormattedString(double value, int decimalPlaces, NumberFormatFlags flags,
                                                  bool withUnit) const
{
    UTF16String number = NumberToString(value, /*minWholeDigits=*/0, decimalPlaces, flags);
    if (!withUnit)
        return number;
    UTF16String text = qelcore::config::Localize(mFormatKey);
    if (text.empty() || mData.mnemonics.empty())
        return number;

    UTF16String name;
    GetUnitFormattedMnemonic(name);
    DeInternationalizeNum(number);
    ReplaceFirst(text, kNumberPlaceholder, number);
    ReplaceFirst(text, kUnitPlaceholder, name);
    InternationalizeNum(text);
    return text;
}

UnitIncrements CommonUnitHandler::GetIncrements(int decimalPlaces) const
{
    const auto finer = mData.increments.upper_bound(decimalPlaces);
    return finer == mData.increments.begin() ? UnitIncrements() : std::prev(finer)->second;
}

double PercentUnitHandler::ConvertValue(double amount, double reference) const
{
    return amount * reference / kHundredPercent;
}

double PicaUnitHandler::ToBaseUnitFromString(const UTF16String& text) const
{
    const UTF16String lowerCase = LowerCase(text);
    const std::vector<UTF16String>& names = GetData().mnemonics;
    const auto found = std::ranges::find_if(names, OccursIn(lowerCase));
    if (found == names.end())
        return ToBaseUnit(Calculate(text));

    const std::size_t position = lowerCase.find(*found);
    const double picas = Calculate(lowerCase.substr(0, position));
    UTF16StringView rest = UTF16StringView(lowerCase).substr(position);
    rest.remove_prefix(FindLongest(names, [rest](const UTF16String& name) { return rest.starts_with(name); }).size());
    const double points = rest.find_first_not_of(L" \t") == UTF16StringView::npos ? 0 : Calculate(rest);
    return ToBaseUnit(picas + (std::signbit(picas) ? -points : points) / kPointsPerPica);
}

UTF16String PicaUnitHandler::GetFormattedString(double value, int decimalPlaces, NumberFormatFlags flags,
                                                bool /*withUnit*/) const
{
    const double picas = std::trunc(value);
    const double points = std::abs(value - picas) * kPointsPerPica;
    // The points take the sign of the picas when the text is read back, so they carry none of their own: "-1p+3"
    // would be read as -1 pica plus 3 points. A whole of zero has no sign either; a negative value gets its "-".
    const NumberFormatFlags noSign = flags.Without({NumberFormat::AlwaysSign, NumberFormat::PadSign});

    const UTF16String sign = value < 0 && picas == 0 ? L"-" : L"";
    return sign +
           CommonUnitHandler::GetFormattedString(picas, /*decimalPlaces=*/0, picas == 0 ? noSign : flags,
                                                 /*withUnit=*/true) +
           NumberToString(points, /*minWholeDigits=*/0, decimalPlaces, noSign);
}

void AsianTypesUnitHandler::GetUnitFormattedMnemonic(UTF16String& name) const
{
    CommonUnitHandler::GetUnitFormattedMnemonic(name);
    ToTitleCase(name);
}

} // namespace qelui::controls
