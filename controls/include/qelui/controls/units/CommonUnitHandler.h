#pragma once

#include <qelui/controls/units/UnitHandlerBase.h>

#include <map>

namespace qelui::controls {

/// What a CommonUnitHandler is made of.
struct UnitHandlerData {
    std::vector<UTF16String> mnemonics; ///< The first is the one that is shown.
    UTF16String description;            ///< A localisation key.
    std::uint64_t numerator = 1;        ///< One unit is numerator / denominator points.
    std::uint64_t denominator = 1;
    UTF16String placementFormat; ///< A localisation key, with a text such as "# $".
    NumberEditUnit unit = NumberEditUnit::NoUnit;
    bool canConvertFromBase = true;
    std::map<int, UnitIncrements> increments; ///< By the least number of decimal places that each is for.

    /// Exchanges the whole record with `other`.
    void swap(UnitHandlerData& other) noexcept { std::swap(*this, other); }
};

/// A unit that is a fixed multiple of the point, written as a number and a name.
class QELUI_API CommonUnitHandler : public UnitHandlerBase {
public:
    /// A handler of the unit that `data` describes.
    explicit CommonUnitHandler(UnitHandlerData data);

    NumberEditUnit GetUnit() const override { return mData.unit; }
    UTF16String GetUnitDescription() const override { return mData.description; }
    std::vector<UTF16String> GetUnitMnemonics() const override { return mData.mnemonics; }
    bool StringHasUnit(const UTF16String& text) const override;

    bool CanConvertFromBase() const override { return mData.canConvertFromBase; }
    Factor GetConversionFactorToPoint() const override { return {mData.numerator, mData.denominator}; }
    double ToBaseUnit(double value) const override;
    double FromBaseUnit(double points) const override;
    double ToBaseUnitFromString(const UTF16String& text) const override;
    double ConvertValueFromUnit(double value, UnitHandlerPtr from) const override;
    double ConvertValue(double amount, double /*reference*/) const override { return amount; }

    void GetUnitFormattedMnemonic(UTF16String& name) const override;
    UTF16String GetUnitPlacementFormat() const override { return mData.placementFormat; }
    UTF16String GetFormattedString(double value, int decimalPlaces, qelcore::utility::NumberFormatFlags flags,
                                   bool withUnit) const override;

    UnitIncrements GetIncrements(int decimalPlaces) const override;

protected:
    /// What the handler was made of.
    const UnitHandlerData& GetData() const { return mData; }

private:
    UnitHandlerData mData;
    StdString mFormatKey;
};

/// Hundredths of a reference value.
class QELUI_API PercentUnitHandler : public CommonUnitHandler {
public:
    /// A handler of the unit that `data` describes.
    using CommonUnitHandler::CommonUnitHandler;

    double ConvertValue(double amount, double reference) const override;
};

/// Picas, written with the odd points after the unit: 3.5 is "3p6". The unit is shown even when it is not asked for.
class QELUI_API PicaUnitHandler : public CommonUnitHandler {
public:
    /// A handler of the unit that `data` describes.
    using CommonUnitHandler::CommonUnitHandler;

    double ToBaseUnitFromString(const UTF16String& text) const override;
    UTF16String GetFormattedString(double value, int decimalPlaces, qelcore::utility::NumberFormatFlags flags,
                                   bool withUnit) const override;
};

/// The units of Japanese typesetting, whose names are shown with a capital.
class QELUI_API AsianTypesUnitHandler : public CommonUnitHandler {
public:
    /// A handler of the unit that `data` describes.
    using CommonUnitHandler::CommonUnitHandler;

    void GetUnitFormattedMnemonic(UTF16String& name) const override;
};

} // namespace qelui::controls
