#pragma once

#include <optional>
#include <span>
#include <string_view>

/// The units the unit converter offers, by category, each defined exactly against the category's
/// base unit (the SI unit, or the degree for angles and the byte for data sizes).
namespace gaugeford {

/// One unit: a value v of it stands for (v + offset) × factor base units. Only temperatures have
/// an offset.
struct Unit
{
    const char* name;   ///< the stored and shown name ("Kilometre"); unique within its category
    const char* symbol; ///< shown beside the name ("km")
    double factor;
    double offset = 0.0;
};

struct Category
{
    const char* name; ///< the stored and shown name ("Distance")
    std::span<const Unit> units;
    int defaultLeft; ///< the units a new choice of this category starts with
    int defaultRight;
    /// The lowest value a base unit can have (absolute zero for temperatures), if any.
    std::optional<double> lowestBaseValue = std::nullopt;
};

/// Distance, Area, Volume, Mass, Temperature, Speed, Time, Data Size, Energy, Pressure and Angle,
/// in that order.
std::span<const Category> Categories();

/// The index of the category of that name, or -1.
int FindCategory(std::string_view name);

/// The index of the unit of that name within category, or -1.
int FindUnit(const Category& category, std::string_view name);

/// Why a conversion has no result.
enum class ConversionError
{
    BelowLowest, ///< the value lies below the category's lowest value (absolute zero)
    OutOfRange,  ///< the value or the result is not a finite number
};

struct Conversion
{
    double value = 0.0;
    std::optional<ConversionError> error;
};

/// value in unit from, converted to unit to of the same category.
Conversion Convert(const Category& category, const Unit& from, const Unit& to, double value);

} // namespace gaugeford
