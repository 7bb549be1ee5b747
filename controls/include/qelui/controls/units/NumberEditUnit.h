#pragma once

namespace qelui::controls {

/// The units that the library knows. NoUnit, Base16 and Time have no handler unless a host registers one.
enum class NumberEditUnit : int {
    NoUnit = 0,
    Point = 1, ///< 1/72 inch: the base unit, in which hosts see every length.
    Inch = 2,
    MM = 3,
    CM = 4,
    Pica = 5,
    Percent = 6,
    Degree = 7,
    Q = 8, ///< A quarter of a millimetre, as a size of type.
    Base16 = 9,
    Pixel = 10,
    Ha = 11, ///< A quarter of a millimetre, as a spacing.
    Time = 12,
};

/// A unit by its role in a host, such as "the unit of the rulers". The host numbers them, and tells the
/// UnitHandlerRegistry which NumberEditUnit each stands for at present.
enum class CustomNumberEditUnit : int { None = 0 };

} // namespace qelui::controls
