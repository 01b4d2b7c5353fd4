/*
 * Keeps a two-sided unit conversion in step. The setters change the category, the units or the
 * texts and then call Convert, which clears the side opposite m_source, parses the source text,
 * and either writes the converted value there or sets m_problem. ResetUnits must follow any change
 * of m_category, because unit indices belong to one category and GetState, SetUnit and Convert
 * index that category's units with them. Parsing tries the converter's locale and then the C
 * locale, both without group separators, and FormatNumber writes results in the converter's
 * locale.
 */
#include "UnitConverter.h"

#include "TextBytes.h"

#include <cmath>
#include <optional>

namespace {

// Significant digits for the 'g' format in FormatNumber; one third shows as 0.333333333333.
constexpr int shownDigits = 12;

// A group separator is never accepted: "1,5" must not read as 15 where the comma groups digits.
QLocale WithoutGroups(QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

// Result of ParseNumber: a value when the text reads as a number; otherwise tooLarge tells an
// overflowing number from text that is no number at all.
struct ParsedNumber
{
    std::optional<double> value;
    bool tooLarge = false;
};

// Tries the converter's locale first, then the C locale, so "12.5" is still read where the comma
// is the decimal separator. A reader that fails but yields infinity is taken as overflow and ends
// the search, without trying the next reader.
ParsedNumber ParseNumber(const QLocale& locale, const QString& text)
{
    for (const QLocale& reader : {locale, WithoutGroups(QLocale::c())}) {
        bool ok = false;
        const double value = reader.toDouble(text, &ok);
        if (ok)
            return {value};
        if (std::isinf(value))
            return {std::nullopt, true};
    }
    // Neither reader accepted the text, and it was not taken as overflow.
    return {};
}

} // namespace

// Groups are dropped from the stored locale, so parsing rejects them and FormatNumber shows
// 1234567 without separators; ResetUnits then gives category 0 its default units.
CUnitConverter::CUnitConverter(const QLocale& locale) : m_locale(WithoutGroups(locale))
{
    ResetUnits();
}

const gaugeford::Category& CUnitConverter::GetCategory() const
{
    return gaugeford::Categories()[static_cast<std::size_t>(m_category)];
}

void CUnitConverter::SetCategory(int index)
{
    // Choosing the current category again is ignored, so the chosen units are kept rather than
    // reset to the defaults.
    if (index < 0 || index >= static_cast<int>(gaugeford::Categories().size()) || index == m_category)
        return;
    m_category = index;
    ResetUnits();
    Convert();
}

void CUnitConverter::SetUnit(Side side, int unit)
{
    // The unit index must be valid within the current category's units.
    if (unit < 0 || unit >= static_cast<int>(GetCategory().units.size()))
        return;
    m_units[side] = unit;
    Convert();
}

void CUnitConverter::SetText(Side side, const QString& text)
{
    m_texts[side] = text;
    // Typing makes this side the source, so the other side's text is overwritten by the
    // conversion.
    m_source = side;
    Convert();
}

void CUnitConverter::Swap()
{
    std::swap(m_units[LEFT], m_units[RIGHT]);
    std::swap(m_texts[LEFT], m_texts[RIGHT]);
    // The source flips along with the texts, so the typed value stays the source on its new side
    // and Convert recomputes the other side under the swapped units.
    m_source = m_source == LEFT ? RIGHT : LEFT;
    Convert();
}

CUnitConverter::State CUnitConverter::GetState() const
{
    const gaugeford::Category& category = GetCategory();
    return {category.name, category.units[static_cast<std::size_t>(m_units[LEFT])].name,
            category.units[static_cast<std::size_t>(m_units[RIGHT])].name, kvr::ToBytes(m_texts[LEFT]),
            kvr::ToBytes(m_texts[RIGHT])};
}

void CUnitConverter::SetState(const State& state)
{
    // An unknown category name gives a negative index, which falls back to category 0.
    m_category = std::max(gaugeford::FindCategory(state.category), 0);
    ResetUnits();
    const gaugeford::Category& category = GetCategory();
    // Each side keeps the default from ResetUnits unless its stored unit name is found in this
    // category.
    for (const auto& [side, name] : {std::pair{LEFT, &state.leftUnit}, std::pair{RIGHT, &state.rightUnit}}) {
        if (const int unit = gaugeford::FindUnit(category, *name); unit >= 0)
            m_units[side] = unit;
    }
    m_texts = {kvr::ToQString(state.leftValue), kvr::ToQString(state.rightValue)};
    // A left text of only blanks counts as empty, so the right value becomes the source.
    m_source = m_texts[LEFT].trimmed().isEmpty() ? RIGHT : LEFT;
    Convert();
}

QString CUnitConverter::FormatNumber(double value) const
{
    // A negative zero (from -0 typed, or a tiny negative rounded away) shows as 0.
    return m_locale.toString(value == 0.0 ? 0.0 : value, 'g', shownDigits);
}

void CUnitConverter::ResetUnits()
{
    const gaugeford::Category& category = GetCategory();
    m_units = {category.defaultLeft, category.defaultRight};
}

void CUnitConverter::Convert()
{
    const Side target = m_source == LEFT ? RIGHT : LEFT;
    // The target is cleared first, so every early return below leaves it empty beside m_problem.
    m_texts[target].clear();
    m_problem.clear();
    const QString source = m_texts[m_source].trimmed();
    // A blank source leaves both the target and the problem empty.
    if (source.isEmpty())
        return;
    const ParsedNumber number = ParseNumber(m_locale, source);
    if (!number.value) {
        m_problem = number.tooLarge
                        ? QStringLiteral("This number is too large to convert.")
                        : QStringLiteral("Type a number, for example %1.").arg(FormatNumber(12.5));
        return;
    }
    const gaugeford::Category& category = GetCategory();
    const gaugeford::Conversion conversion =
        gaugeford::Convert(category, category.units[static_cast<std::size_t>(m_units[m_source])],
                           category.units[static_cast<std::size_t>(m_units[target])], *number.value);
    if (!conversion.error) {
        m_texts[target] = FormatNumber(conversion.value);
        return;
    }
    switch (*conversion.error) {
    case gaugeford::ConversionError::BelowLowest:
        // No-break spaces keep each value with its unit where the line wraps.
        m_problem = QStringLiteral(
            "No temperature is below absolute zero (0\u00A0K, -273.15\u00A0\u00B0C, -459.67\u00A0\u00B0F).");
        break;
    // A value the conversion cannot represent gets the same text as an overflowing input.
    case gaugeford::ConversionError::OutOfRange:
        m_problem = QStringLiteral("This number is too large to convert.");
        break;
    }
}
