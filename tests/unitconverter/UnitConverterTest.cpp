/*
 * Tests a two-sided unit converter. Text typed into either side is parsed in the converter's
 * locale or the C locale and converted into the other side. Changes of unit, category or side
 * convert again from the side typed last. Texts that cannot be converted clear the other side and
 * set a problem message. The state is saved to and loaded from the settings by name, and unknown
 * names fall back to defaults.
 */
#include "UnitConverter.h"

#include "ConverterSettings.h"
#include "host/HostTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Side = CUnitConverter::Side;

// Looks up a unit by name within the converter's current category, so it must be called after any
// SetCategory whose units the test means.
int Unit(const CUnitConverter& converter, const char* name)
{
    return gaugeford::FindUnit(converter.GetCategory(), name);
}

// 26.2 miles times 1.609344 km per mile gives 42.1648128. 10 km divided by 1.609344 gives
// 6.21371192237, and 10 m is a thousandth of that, 0.00621371192237.
TEST(UnitConverterTest, TypingInEitherSideConvertsIntoTheOther)
{
    CUnitConverter converter(QLocale::c());
    converter.SetUnit(Side::LEFT, Unit(converter, "Mile"));
    converter.SetUnit(Side::RIGHT, Unit(converter, "Kilometre"));

    converter.SetText(Side::LEFT, QStringLiteral("26.2"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("42.1648128"));

    converter.SetText(Side::RIGHT, QStringLiteral(" 10 "));
    EXPECT_EQ(converter.GetText(Side::LEFT), QStringLiteral("6.21371192237"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral(" 10 ")); // the typed side is left as typed

    // A unit change converts again from the side typed last.
    converter.SetUnit(Side::RIGHT, Unit(converter, "Metre"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral(" 10 "));
    EXPECT_EQ(converter.GetText(Side::LEFT), QStringLiteral("0.00621371192237"));

    // An empty text counts as nothing to convert, not as a problem, so both the other side and the
    // problem stay empty.
    converter.SetText(Side::RIGHT, QString());
    EXPECT_TRUE(converter.GetText(Side::LEFT).isEmpty());
    EXPECT_TRUE(converter.GetProblem().isEmpty());
}

// The text typed before the category change is kept and converted again with the new defaults, so
// 100 Celsius gives 212 Fahrenheit.
TEST(UnitConverterTest, ACategoryStartsWithItsDefaultUnitsAndKeepsTheTypedValue)
{
    CUnitConverter converter(QLocale::c());
    converter.SetText(Side::LEFT, QStringLiteral("100"));
    converter.SetCategory(gaugeford::FindCategory("Temperature"));

    EXPECT_EQ(converter.GetUnit(Side::LEFT), Unit(converter, "Celsius"));
    EXPECT_EQ(converter.GetUnit(Side::RIGHT), Unit(converter, "Fahrenheit"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("212"));

    // Swap exchanges units and texts together, so each value stays beside its unit.
    converter.Swap();
    EXPECT_EQ(converter.GetUnit(Side::LEFT), Unit(converter, "Fahrenheit"));
    EXPECT_EQ(converter.GetText(Side::LEFT), QStringLiteral("212"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("100"));
}

// Each case first puts "5" on the right, so an empty right side after the bad left text shows the
// earlier result was cleared rather than left stale.
TEST(UnitConverterTest, TextsThatCannotBeConvertedSayWhy)
{
    struct Case
    {
        const char* category;
        QString text;
        QString problem;
    };
    const Case cases[] = {
        {"Distance", QStringLiteral("twelve"), QStringLiteral("Type a number, for example 12.5.")},
        // A comma never groups digits: "1,5" is not read as 15.
        {"Distance", QStringLiteral("1,5"), QStringLiteral("Type a number, for example 12.5.")},
        {"Distance", QStringLiteral("1e400"), QStringLiteral("This number is too large to convert.")},
        {"Temperature", QStringLiteral("-300"),
         QStringLiteral("No temperature is below absolute zero (0\u00A0K, -273.15\u00A0\u00B0C, "
                        "-459.67\u00A0\u00B0F).")},
    };
    for (const Case& test : cases) {
        CUnitConverter converter(QLocale::c());
        converter.SetCategory(gaugeford::FindCategory(test.category));
        converter.SetText(Side::RIGHT, QStringLiteral("5"));
        converter.SetText(Side::LEFT, test.text);
        EXPECT_EQ(converter.GetProblem(), test.problem) << test.text.toStdString();
        EXPECT_TRUE(converter.GetText(Side::RIGHT).isEmpty()) << test.text.toStdString();
    }
}

// The German locale reads "1,5" with a comma. The C locale's "0.25" is still understood. Output
// uses the German comma with no digit grouping, so 12345.675 m shows as "1234567,5" cm.
TEST(UnitConverterTest, TheUsersLocaleIsReadAndShownAndTheCLocaleStillUnderstood)
{
    CUnitConverter converter(QLocale(QLocale::German, QLocale::Germany));
    converter.SetUnit(Side::LEFT, Unit(converter, "Metre"));
    converter.SetUnit(Side::RIGHT, Unit(converter, "Centimetre"));

    converter.SetText(Side::LEFT, QStringLiteral("1,5"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("150"));
    converter.SetText(Side::LEFT, QStringLiteral("0.25"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("25"));
    converter.SetText(Side::LEFT, QStringLiteral("12345.675"));
    EXPECT_EQ(converter.GetText(Side::RIGHT), QStringLiteral("1234567,5"));
}

// The empty settings make the first load give the built-in default category and units.
TEST(UnitConverterTest, TheStateRoundTripsThroughTheSettingsAndUnknownNamesFallBack)
{
    const kvr::test::ScopedEmptySettings settings;
    CUnitConverter fresh(QLocale::c());
    fresh.SetState(LoadConverterState());
    EXPECT_EQ(fresh.GetCategory().name, std::string("Distance"));
    EXPECT_EQ(fresh.GetUnit(Side::LEFT), fresh.GetCategory().defaultLeft);

    CUnitConverter converter(QLocale::c());
    converter.SetCategory(gaugeford::FindCategory("Data Size"));
    converter.SetUnit(Side::LEFT, Unit(converter, "Gibibyte"));
    converter.SetUnit(Side::RIGHT, Unit(converter, "Gigabyte"));
    converter.SetText(Side::LEFT, QStringLiteral("4"));
    // 4 gibibytes is 4 × 1073741824 = 4294967296 bytes, which is 4.294967296 gigabytes. Both
    // values are stored as text beside the category and unit names.
    StoreConverterState(converter.GetState());
    EXPECT_EQ(KVR_GetRegAssistLastUnitCategory(), "Data Size");
    EXPECT_EQ(KVR_GetRegAssistLastUnitSelLeft(), "Gibibyte");
    EXPECT_EQ(KVR_GetRegAssistLastUnitSelRight(), "Gigabyte");
    EXPECT_EQ(KVR_GetRegAssistLastUnitValueLeft(), "4");
    EXPECT_EQ(KVR_GetRegAssistLastUnitValueRight(), "4.294967296");

    CUnitConverter restored(QLocale::c());
    restored.SetState(LoadConverterState());
    EXPECT_EQ(restored.GetState().rightValue, "4.294967296");
    EXPECT_EQ(restored.GetUnit(Side::LEFT), converter.GetUnit(Side::LEFT));

    // A name no longer known gives the default; with the left value empty, the right one is the
    // source.
    restored.SetState({"Data Size", "Zettabyte", "Gigabyte", "", "8"});
    // The empty left value makes the right value "8" the source, converted into the left side's
    // fallback unit.
    EXPECT_EQ(restored.GetUnit(Side::LEFT), restored.GetCategory().defaultLeft);
    EXPECT_EQ(restored.GetText(Side::LEFT), QStringLiteral("8000"));
    // A state naming "Weight" with every other field empty is expected to select the category at
    // index 0.
    restored.SetState({"Weight", "", "", "", ""});
    EXPECT_EQ(restored.GetCategoryIndex(), 0);
}

} // namespace
