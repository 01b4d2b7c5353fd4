#pragma once

#include "UnitCatalog.h"

#include <QLocale>
#include <QString>
#include <array>
#include <string>

/// The unit converter without its window: a category, and for each of two sides a unit and the
/// text of a value. The side the user typed into last is the source: its text stays as typed and
/// the other side shows the conversion, recomputed whenever the source text, a unit or the
/// category changes. Numbers are read and shown in a locale (the user's by default; the C locale
/// is understood as well), with 12 significant digits.
class CUnitConverter
{
public:
    enum Side
    {
        LEFT = 0,
        RIGHT = 1,
    };

    /// What the settings keep between two runs.
    struct State
    {
        std::string category;
        std::string leftUnit;
        std::string rightUnit;
        std::string leftValue;
        std::string rightValue;
    };

    /// Starts in the first category with its default units and empty values.
    explicit CUnitConverter(const QLocale& locale = QLocale());

    int GetCategoryIndex() const { return m_category; }
    const gaugeford::Category& GetCategory() const;
    /// Changes the category; both sides take the category's default units and the source value
    /// is converted again. An index out of range is ignored.
    void SetCategory(int index);

    int GetUnit(Side side) const { return m_units[side]; }
    /// Changes one side's unit and converts the source value again. An index out of range is
    /// ignored.
    void SetUnit(Side side, int unit);

    const QString& GetText(Side side) const { return m_texts[side]; }
    /// The user typed text on side: it becomes the source and the other side is converted.
    void SetText(Side side, const QString& text);

    /// Exchanges the two sides' units and values.
    void Swap();

    /// Why the other side shows nothing (a text that is not a number, a temperature below absolute
    /// zero, a number out of range), or an empty text when the conversion succeeded or the source
    /// is empty.
    const QString& GetProblem() const { return m_problem; }

    /// The state to store. Values are kept as shown.
    State GetState() const;
    /// Takes a stored state back: a category or unit that is unknown falls back to the default, and
    /// the right side is converted from the left value (from the right one when the left is empty).
    void SetState(const State& state);

    /// A number as the converter shows it: 12 significant digits in the converter's locale.
    QString FormatNumber(double value) const;

private:
    void ResetUnits();
    void Convert();

    QLocale m_locale;
    int m_category = 0;
    std::array<int, 2> m_units{};
    std::array<QString, 2> m_texts;
    Side m_source = LEFT;
    QString m_problem;
};
