/*
 * Defines each category's units as constant tables of factors, plus offsets for temperatures,
 * against the category's base unit. Categories exposes the table, FindCategory and FindUnit look
 * up names by linear search, and Convert goes from one unit to another through the base unit. Each
 * category also gives default unit indices and, for temperature only, a lowest base value.
 */
#include "UnitCatalog.h"

#include <array>
#include <cmath>
#include <numbers>

namespace gaugeford {
namespace {

// The defining values: SI prefixes, the international yard and pound (1959), the US and imperial
// volume measures, standard gravity, and the conventional densities behind the mercury column.
constexpr double inch = 0.0254;
// The derived values are exact in the definitions: 1760 yards × 0.9144 m = 1609.344 m for the
// mile.
constexpr double foot = 0.3048;
constexpr double yard = 0.9144;
constexpr double mile = 1609.344;
constexpr double nauticalMile = 1852.0;
constexpr double speedOfLight = 299792458.0;
// 365.25 × 86400 = 31 557 600 seconds.
constexpr double julianYear = 365.25 * 86400.0;

// 231 cubic inches come to 0.003785411784 m³, and the smaller US measures below are fractions of
// it.
constexpr double usGallon = 231.0 * inch * inch * inch;
constexpr double usFluidOunce = usGallon / 128.0;
constexpr double imperialGallon = 0.00454609;

constexpr double pound = 0.45359237;
// 0.45359237 / 7000 gives about 64.79891 mg per grain; poundForce comes to about 4.448 N.
constexpr double grain = pound / 7000.0;
constexpr double standardGravity = 9.80665;
constexpr double poundForce = pound * standardGravity;
// The pressure of one metre of mercury at the conventional density 13 595.1 kg/m³.
constexpr double mercuryColumn = 13595.1 * standardGravity;

// The light-year is the speed of light times the Julian year, about 9.4607e15 m.
constexpr std::array distance{
    Unit{"Kilometre", "km", 1e3},
    Unit{"Metre", "m", 1.0},
    Unit{"Centimetre", "cm", 1e-2},
    Unit{"Millimetre", "mm", 1e-3},
    Unit{"Micrometre", "\xC2\xB5m", 1e-6},
    Unit{"Nanometre", "nm", 1e-9},
    Unit{"Mile", "mi", mile},
    Unit{"Yard", "yd", yard},
    Unit{"Foot", "ft", foot},
    Unit{"Inch", "in", inch},
    Unit{"Nautical mile", "NM", nauticalMile},
    Unit{"Astronomical unit", "au", 149597870700.0},
    Unit{"Light-year", "ly", speedOfLight* julianYear},
};

// An acre is 4840 square yards, about 4046.86 m².
constexpr std::array area{
    Unit{"Square kilometre", "km\xC2\xB2", 1e6},   Unit{"Hectare", "ha", 1e4},
    Unit{"Square metre", "m\xC2\xB2", 1.0},        Unit{"Square centimetre", "cm\xC2\xB2", 1e-4},
    Unit{"Square millimetre", "mm\xC2\xB2", 1e-6}, Unit{"Square mile", "mi\xC2\xB2", mile* mile},
    Unit{"Acre", "ac", 4840.0 * yard* yard},       Unit{"Square yard", "yd\xC2\xB2", yard* yard},
    Unit{"Square foot", "ft\xC2\xB2", foot* foot}, Unit{"Square inch", "in\xC2\xB2", inch* inch},
};

// The quart, pint, cup and fluid ounce are 1/4, 1/8, 1/16 and 1/128 of the US gallon; the
// tablespoon is half a fluid ounce and the teaspoon a sixth. The imperial fluid ounce is 1/160 of
// the imperial gallon.
constexpr std::array volume{
    Unit{"Cubic metre", "m\xC2\xB3", 1.0},
    Unit{"Litre", "L", 1e-3},
    Unit{"Millilitre", "mL", 1e-6},
    Unit{"Cubic foot", "ft\xC2\xB3", foot* foot* foot},
    Unit{"Cubic inch", "in\xC2\xB3", inch* inch* inch},
    Unit{"US gallon", "US gal", usGallon},
    Unit{"US quart", "US qt", usGallon / 4.0},
    Unit{"US pint", "US pt", usGallon / 8.0},
    Unit{"US cup", "US cup", usGallon / 16.0},
    Unit{"US fluid ounce", "US fl oz", usFluidOunce},
    Unit{"US tablespoon", "US tbsp", usFluidOunce / 2.0},
    Unit{"US teaspoon", "US tsp", usFluidOunce / 6.0},
    Unit{"Imperial gallon", "imp gal", imperialGallon},
    Unit{"Imperial pint", "imp pt", imperialGallon / 8.0},
    Unit{"Imperial fluid ounce", "imp fl oz", imperialGallon / 160.0},
};

// The troy ounce is 480 grains, about 31.1035 g.
constexpr std::array mass{
    Unit{"Tonne", "t", 1e3},
    Unit{"Kilogram", "kg", 1.0},
    Unit{"Gram", "g", 1e-3},
    Unit{"Milligram", "mg", 1e-6},
    Unit{"Microgram", "\xC2\xB5g", 1e-9},
    Unit{"Long ton", "long tn", 2240.0 * pound},
    Unit{"Short ton", "sh tn", 2000.0 * pound},
    Unit{"Stone", "st", 14.0 * pound},
    Unit{"Pound", "lb", pound},
    Unit{"Ounce", "oz", pound / 16.0},
    Unit{"Troy ounce", "oz t", 480.0 * grain},
    Unit{"Grain", "gr", grain},
    Unit{"Carat", "ct", 2e-4},
};

constexpr std::array temperature{
    Unit{"Celsius",
         "\xC2\xB0"
         "C",
         1.0, 273.15},
    Unit{"Fahrenheit",
         "\xC2\xB0"
         "F",
         5.0 / 9.0, 459.67},
    Unit{"Kelvin", "K", 1.0},
    Unit{"Rankine", "\xC2\xB0R", 5.0 / 9.0},
};

// Per-second speeds keep their length factor, so the foot per second is foot; the knot is 1852 /
// 3600, about 0.5144 m/s.
constexpr std::array speed{
    Unit{"Metre per second", "m/s", 1.0},        Unit{"Kilometre per hour", "km/h", 1e3 / 3600.0},
    Unit{"Mile per hour", "mph", mile / 3600.0}, Unit{"Foot per second", "ft/s", foot},
    Unit{"Knot", "kn", nauticalMile / 3600.0},   Unit{"Speed of light", "c", speedOfLight},
};

// Two years are offered: one of 365 days and the Julian year of 365.25 days.
constexpr std::array time{
    Unit{"Nanosecond", "ns", 1e-9},
    Unit{"Microsecond", "\xC2\xB5s", 1e-6},
    Unit{"Millisecond", "ms", 1e-3},
    Unit{"Second", "s", 1.0},
    Unit{"Minute", "min", 60.0},
    Unit{"Hour", "h", 3600.0},
    Unit{"Day", "d", 86400.0},
    Unit{"Week", "wk", 7.0 * 86400.0},
    Unit{"Year (365 days)", "yr", 365.0 * 86400.0},
    Unit{"Julian year (365.25 days)", "a", julianYear},
};

// The base is the byte, so a bit is 0.125 and a kilobit 1000 bits is 125; the hexadecimal floats
// 0x1p10 to 0x1p50 are the powers of two, such as 1024 for the kibibyte.
constexpr std::array dataSize{
    Unit{"Bit", "bit", 0.125},       Unit{"Kilobit", "kbit", 125.0},  Unit{"Megabit", "Mbit", 125e3},
    Unit{"Gigabit", "Gbit", 125e6},  Unit{"Byte", "B", 1.0},          Unit{"Kilobyte", "kB", 1e3},
    Unit{"Megabyte", "MB", 1e6},     Unit{"Gigabyte", "GB", 1e9},     Unit{"Terabyte", "TB", 1e12},
    Unit{"Petabyte", "PB", 1e15},    Unit{"Kibibyte", "KiB", 0x1p10}, Unit{"Mebibyte", "MiB", 0x1p20},
    Unit{"Gibibyte", "GiB", 0x1p30}, Unit{"Tebibyte", "TiB", 0x1p40}, Unit{"Pebibyte", "PiB", 0x1p50},
};

// The foot-pound is 0.3048 m × poundForce, about 1.3558 J.
constexpr std::array energy{
    Unit{"Joule", "J", 1.0},
    Unit{"Kilojoule", "kJ", 1e3},
    Unit{"Megajoule", "MJ", 1e6},
    Unit{"Watt-hour", "Wh", 3600.0},
    Unit{"Kilowatt-hour", "kWh", 3.6e6},
    Unit{"Calorie", "cal", 4.184},
    Unit{"Kilocalorie", "kcal", 4184.0},
    Unit{"British thermal unit", "BTU", 1055.05585262},
    Unit{"Foot-pound", "ft\xC2\xB7lbf", foot* poundForce},
    Unit{"Electronvolt", "eV", 1.602176634e-19},
    Unit{"Erg", "erg", 1e-7},
};

// The psi is poundForce over a square inch, about 6894.76 Pa. The torr is 1/760 atmosphere (about
// 133.32237 Pa), while the mmHg comes from mercuryColumn (about 133.32239 Pa), so the two differ
// slightly.
constexpr std::array pressure{
    Unit{"Pascal", "Pa", 1.0},
    Unit{"Hectopascal", "hPa", 1e2},
    Unit{"Kilopascal", "kPa", 1e3},
    Unit{"Megapascal", "MPa", 1e6},
    Unit{"Bar", "bar", 1e5},
    Unit{"Millibar", "mbar", 1e2},
    Unit{"Standard atmosphere", "atm", 101325.0},
    Unit{"Torr", "Torr", 101325.0 / 760.0},
    Unit{"Millimetre of mercury", "mmHg", 1e-3 * mercuryColumn},
    Unit{"Inch of mercury", "inHg", inch* mercuryColumn},
    Unit{"Pound per square inch", "psi", poundForce / (inch * inch)},
    Unit{"Kilogram-force per square centimetre", "kgf/cm\xC2\xB2", standardGravity * 1e4},
};

// The base is the degree, so the radian is 180/π, about 57.2958, and the milliradian a thousandth
// of that.
constexpr std::array angle{
    Unit{"Degree", "\xC2\xB0", 1.0},
    Unit{"Arcminute", "\xE2\x80\xB2", 1.0 / 60.0},
    Unit{"Arcsecond", "\xE2\x80\xB3", 1.0 / 3600.0},
    Unit{"Radian", "rad", 180.0 / std::numbers::pi},
    Unit{"Milliradian", "mrad", 0.18 / std::numbers::pi},
    Unit{"Gradian", "gon", 0.9},
    Unit{"Turn", "tr", 360.0},
};

// The two numbers index the category's own units; Distance 0 and 6 start with Kilometre and Mile,
// and Data Size 6 and 11 with Megabyte and Mebibyte. Only Temperature has a lowest base value, 0
// K.
const std::array categories{
    Category{"Distance", distance, 0, 6},
    Category{"Area", area, 2, 8},
    Category{"Volume", volume, 1, 5},
    Category{"Mass", mass, 1, 8},
    Category{"Temperature", temperature, 0, 1, 0.0},
    Category{"Speed", speed, 1, 2},
    Category{"Time", time, 5, 4},
    Category{"Data Size", dataSize, 6, 11},
    Category{"Energy", energy, 1, 6},
    Category{"Pressure", pressure, 4, 10},
    Category{"Angle", angle, 0, 3},
};

} // namespace

std::span<const Category> Categories()
{
    // The span views the array defined above, which lasts for the whole program.
    return categories;
}

// Names are compared exactly, so a match must also agree in case; with no match the result is -1.
int FindCategory(std::string_view name)
{
    for (std::size_t index = 0; index < categories.size(); ++index) {
        if (name == categories[index].name)
            return static_cast<int>(index);
    }
    return -1;
}

int FindUnit(const Category& category, std::string_view name)
{
    for (std::size_t index = 0; index < category.units.size(); ++index) {
        if (name == category.units[index].name)
            return static_cast<int>(index);
    }
    return -1;
}

Conversion Convert(const Category& category, const Unit& from, const Unit& to, double value)
{
    // A NaN or infinite input is rejected before any arithmetic.
    if (!std::isfinite(value))
        return {0.0, ConversionError::OutOfRange};
    // 100 km to miles: base = (100 + 0) × 1000 = 100000 m, and the result is 100000 / 1609.344 − 0
    // ≈ 62.137.
    const double base = (value + from.offset) * from.factor;
    // The check is made in base units: −300 °C gives −26.85 K and fails, while −40 °F gives 233.15
    // K and passes.
    if (category.lowestBaseValue && base < *category.lowestBaseValue)
        return {0.0, ConversionError::BelowLowest};
    const double result = base / to.factor - to.offset;
    // A base value that overflowed stays infinite through the division, so overflow in either step
    // is reported here as OutOfRange.
    if (!std::isfinite(result))
        return {0.0, ConversionError::OutOfRange};
    return {result, std::nullopt};
}

} // namespace gaugeford
