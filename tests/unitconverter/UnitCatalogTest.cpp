// Every unit of the converter against GNU units, an independent implementation with its own
// definitions file: each ordered pair of units of a category is converted by both, and the results
// must agree to 12 significant digits.

#include "UnitCatalog.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Each unit's name in GNU units. Temperatures are its functions (tempC(x)); the other names are
// unit expressions. US and imperial measures are named explicitly, since GNU units reads "gallon"
// or "cup" by the locale.
const std::map<std::pair<std::string, std::string>, std::string> gnuNames{
    {{"Distance", "Kilometre"}, "km"},
    {{"Distance", "Metre"}, "m"},
    {{"Distance", "Centimetre"}, "cm"},
    {{"Distance", "Millimetre"}, "mm"},
    {{"Distance", "Micrometre"}, "micrometer"},
    {{"Distance", "Nanometre"}, "nanometer"},
    {{"Distance", "Mile"}, "mile"},
    {{"Distance", "Yard"}, "yard"},
    {{"Distance", "Foot"}, "foot"},
    {{"Distance", "Inch"}, "inch"},
    {{"Distance", "Nautical mile"}, "nauticalmile"},
    {{"Distance", "Astronomical unit"}, "au"},
    {{"Distance", "Light-year"}, "lightyear"},

    {{"Area", "Square kilometre"}, "km^2"},
    {{"Area", "Hectare"}, "hectare"},
    {{"Area", "Square metre"}, "m^2"},
    {{"Area", "Square centimetre"}, "cm^2"},
    {{"Area", "Square millimetre"}, "mm^2"},
    {{"Area", "Square mile"}, "mile^2"},
    {{"Area", "Acre"}, "acre"},
    {{"Area", "Square yard"}, "yard^2"},
    {{"Area", "Square foot"}, "ft^2"},
    {{"Area", "Square inch"}, "inch^2"},

    {{"Volume", "Cubic metre"}, "m^3"},
    {{"Volume", "Litre"}, "liter"},
    {{"Volume", "Millilitre"}, "ml"},
    {{"Volume", "Cubic foot"}, "ft^3"},
    {{"Volume", "Cubic inch"}, "inch^3"},
    {{"Volume", "US gallon"}, "usgallon"},
    {{"Volume", "US quart"}, "usquart"},
    {{"Volume", "US pint"}, "uspint"},
    {{"Volume", "US cup"}, "uscup"},
    {{"Volume", "US fluid ounce"}, "usfloz"},
    {{"Volume", "US tablespoon"}, "ustablespoon"},
    {{"Volume", "US teaspoon"}, "usteaspoon"},
    {{"Volume", "Imperial gallon"}, "brgallon"},
    {{"Volume", "Imperial pint"}, "brpint"},
    {{"Volume", "Imperial fluid ounce"}, "brfloz"},

    {{"Mass", "Tonne"}, "tonne"},
    {{"Mass", "Kilogram"}, "kg"},
    {{"Mass", "Gram"}, "gram"},
    {{"Mass", "Milligram"}, "mg"},
    {{"Mass", "Microgram"}, "microgram"},
    {{"Mass", "Long ton"}, "longton"},
    {{"Mass", "Short ton"}, "shortton"},
    {{"Mass", "Stone"}, "stone"},
    {{"Mass", "Pound"}, "lb"},
    {{"Mass", "Ounce"}, "oz"},
    {{"Mass", "Troy ounce"}, "troyounce"},
    {{"Mass", "Grain"}, "grain"},
    {{"Mass", "Carat"}, "carat"},

    {{"Temperature", "Celsius"}, "tempC"},
    {{"Temperature", "Fahrenheit"}, "tempF"},
    {{"Temperature", "Kelvin"}, "tempK"},
    {{"Temperature", "Rankine"}, "tempR"},

    {{"Speed", "Metre per second"}, "m/s"},
    {{"Speed", "Kilometre per hour"}, "km/hr"},
    {{"Speed", "Mile per hour"}, "mph"},
    {{"Speed", "Foot per second"}, "ft/s"},
    {{"Speed", "Knot"}, "knot"},
    {{"Speed", "Speed of light"}, "c"},

    {{"Time", "Nanosecond"}, "ns"},
    {{"Time", "Microsecond"}, "microsecond"},
    {{"Time", "Millisecond"}, "ms"},
    {{"Time", "Second"}, "s"},
    {{"Time", "Minute"}, "min"},
    {{"Time", "Hour"}, "hr"},
    {{"Time", "Day"}, "day"},
    {{"Time", "Week"}, "week"},
    {{"Time", "Year (365 days)"}, "commonyear"},
    {{"Time", "Julian year (365.25 days)"}, "julianyear"},

    {{"Data Size", "Bit"}, "bit"},
    {{"Data Size", "Kilobit"}, "kilobit"},
    {{"Data Size", "Megabit"}, "megabit"},
    {{"Data Size", "Gigabit"}, "gigabit"},
    {{"Data Size", "Byte"}, "byte"},
    {{"Data Size", "Kilobyte"}, "kilobyte"},
    {{"Data Size", "Megabyte"}, "megabyte"},
    {{"Data Size", "Gigabyte"}, "gigabyte"},
    {{"Data Size", "Terabyte"}, "terabyte"},
    {{"Data Size", "Petabyte"}, "petabyte"},
    {{"Data Size", "Kibibyte"}, "KiB"},
    {{"Data Size", "Mebibyte"}, "MiB"},
    {{"Data Size", "Gibibyte"}, "GiB"},
    {{"Data Size", "Tebibyte"}, "TiB"},
    {{"Data Size", "Pebibyte"}, "PiB"},

    {{"Energy", "Joule"}, "J"},
    {{"Energy", "Kilojoule"}, "kJ"},
    {{"Energy", "Megajoule"}, "MJ"},
    {{"Energy", "Watt-hour"}, "W hr"},
    {{"Energy", "Kilowatt-hour"}, "kW hr"},
    {{"Energy", "Calorie"}, "calorie_th"},
    {{"Energy", "Kilocalorie"}, "kilocalorie_th"},
    {{"Energy", "British thermal unit"}, "btu_IT"},
    {{"Energy", "Foot-pound"}, "ft lbf"},
    {{"Energy", "Electronvolt"}, "eV"},
    {{"Energy", "Erg"}, "erg"},

    {{"Pressure", "Pascal"}, "Pa"},
    {{"Pressure", "Hectopascal"}, "hPa"},
    {{"Pressure", "Kilopascal"}, "kPa"},
    {{"Pressure", "Megapascal"}, "MPa"},
    {{"Pressure", "Bar"}, "bar"},
    {{"Pressure", "Millibar"}, "millibar"},
    {{"Pressure", "Standard atmosphere"}, "atm"},
    {{"Pressure", "Torr"}, "torr"},
    {{"Pressure", "Millimetre of mercury"}, "mmHg"},
    {{"Pressure", "Inch of mercury"}, "inHg"},
    {{"Pressure", "Pound per square inch"}, "psi"},
    {{"Pressure", "Kilogram-force per square centimetre"}, "kgf/cm^2"},

    {{"Angle", "Degree"}, "degree"},
    {{"Angle", "Arcminute"}, "arcmin"},
    {{"Angle", "Arcsecond"}, "arcsec"},
    {{"Angle", "Radian"}, "radian"},
    {{"Angle", "Milliradian"}, "milliradian"},
    {{"Angle", "Gradian"}, "gon"},
    {{"Angle", "Turn"}, "turn"},
};

// One query for GNU units together with our answer to it, so each answer can be matched to its
// query by position.
struct Query
{
    std::string from; ///< what GNU units converts ("123.456 (mile)", "tempF(21.5)")
    std::string to;   ///< into what ("km", "tempC")
    double ours;      ///< our answer
};

// Converts every query with one run of GNU units and returns its answers, in order.
std::vector<double> AskGnuUnits(const std::vector<Query>& queries)
{
    // findExecutable searches the PATH; without the program the test fails rather than being
    // skipped.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("units"));
    if (program.isEmpty()) {
        ADD_FAILURE() << "GNU units is not installed (Debian package \"units\"; see "
                         "scripts/install-dependencies.sh)";
        return {};
    }
    QProcess units;
    // Standard error is kept apart so that a complaint from GNU units does not land among the
    // answers; it is checked once at the end.
    units.setProcessChannelMode(QProcess::SeparateChannels);
    // Each answer is read as a bare number on its own line; fifteen digits leave room over the
    // twelve that are compared, and a fixed locale keeps the output the same whatever the
    // environment's locale.
    units.start(program, {QStringLiteral("--terse"), QStringLiteral("--digits"), QStringLiteral("15"),
                          QStringLiteral("--locale"), QStringLiteral("en_US")});
    // Each query is two lines, the value to convert and then the unit to convert into; all are
    // written before the input is closed, so one run answers them all and exits at end of input.
    for (const Query& query : queries)
        units.write((query.from + '\n' + query.to + '\n').c_str());
    units.closeWriteChannel();
    // Sixty seconds for the whole batch; a timeout returns no answers, which the caller's size
    // check turns into a fatal failure.
    if (!units.waitForFinished(60000)) {
        ADD_FAILURE() << "GNU units did not finish";
        return {};
    }
    // Skipping empty parts drops the empty piece after the final newline.
    const QStringList lines =
        QString::fromUtf8(units.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<double> answers;
    for (const QString& line : lines) {
        bool ok = false;
        answers.push_back(line.trimmed().toDouble(&ok));
        if (!ok)
            ADD_FAILURE() << "GNU units answered: " << line.toStdString();
    }
    // Any output on standard error, such as a complaint about an unknown unit name, fails the
    // test.
    EXPECT_TRUE(units.readAllStandardError().isEmpty());
    return answers;
}

TEST(UnitCatalogTest, EveryUnitHasItsGnuUnitsNameAndNamesAreUnique)
{
    std::size_t count = 0;
    for (const gaugeford::Category& category : gaugeford::Categories()) {
        // An entry's index, taken by pointer arithmetic, must be what the lookup by name returns,
        // so a duplicate name would make one of the two entries disagree with the lookup.
        EXPECT_EQ(gaugeford::FindCategory(category.name), &category - gaugeford::Categories().data());
        for (const gaugeford::Unit& unit : category.units) {
            EXPECT_TRUE(gnuNames.contains({category.name, unit.name})) << category.name << ": " << unit.name;
            EXPECT_EQ(gaugeford::FindUnit(category, unit.name), &unit - category.units.data()) << unit.name;
            ++count;
        }
    }
    // Every unit has a map entry and the map's keys are unique, so equal counts mean the map holds
    // no entry without a unit.
    EXPECT_EQ(count, gnuNames.size());
}

TEST(UnitCatalogTest, EveryPairOfUnitsAgreesWithGnuUnitsTo12Digits)
{
    std::vector<Query> queries;
    for (const gaugeford::Category& category : gaugeford::Categories()) {
        // A category counts as temperature when its first unit is Celsius; the std::string makes
        // this a comparison of text.
        const bool isTemperature = category.units[0].name == std::string("Celsius");
        // Two values show both the scale and the offset of a temperature; one shows a ratio.
        const std::vector<double> values = isTemperature ? std::vector{21.5, 300.0} : std::vector{123.456};
        // Every ordered pair of distinct units: a category of n units gives n(n-1) pairs, each
        // converted for every value.
        for (const gaugeford::Unit& from : category.units) {
            for (const gaugeford::Unit& to : category.units) {
                if (&from == &to)
                    continue;
                const std::string& gnuFrom = gnuNames.at({category.name, from.name});
                const std::string& gnuTo = gnuNames.at({category.name, to.name});
                for (const double value : values) {
                    const gaugeford::Conversion ours = gaugeford::Convert(category, from, to, value);
                    // Every one of our conversions must succeed before any answer is compared.
                    ASSERT_FALSE(ours.error) << from.name << " to " << to.name;
                    // std::to_string writes six decimals, so 21.5 becomes "21.500000", giving
                    // queries such as "tempC(21.500000)" into "tempF", or "123.456000 (mile)" into
                    // "km" for a ratio.
                    const std::string number = std::to_string(value);
                    queries.push_back(
                        {isTemperature ? gnuFrom + "(" + number + ")" : number + " (" + gnuFrom + ")", gnuTo,
                         ours.value});
                }
            }
        }
    }

    const std::vector<double> answers = AskGnuUnits(queries);
    // Asserting the count first keeps the loop below from indexing past the answers.
    ASSERT_EQ(answers.size(), queries.size());
    for (std::size_t index = 0; index < queries.size(); ++index) {
        const Query& query = queries[index];
        // A relative bound: for an answer of 212 the difference may be at most 2.12e-10, and an
        // answer of exactly zero would need an exact match.
        EXPECT_LE(std::abs(query.ours - answers[index]), 1e-12 * std::abs(answers[index]))
            << query.from << " in " << query.to << ": ours " << query.ours << ", GNU units "
            << answers[index];
    }
}

TEST(UnitCatalogTest, NoTemperatureBelowAbsoluteZeroAndNoInfiniteValues)
{
    const gaugeford::Category& temperature = gaugeford::Categories()[gaugeford::FindCategory("Temperature")];
    const gaugeford::Unit& celsius = temperature.units[gaugeford::FindUnit(temperature, "Celsius")];
    const gaugeford::Unit& fahrenheit = temperature.units[gaugeford::FindUnit(temperature, "Fahrenheit")];
    const gaugeford::Unit& kelvin = temperature.units[gaugeford::FindUnit(temperature, "Kelvin")];
    const gaugeford::Category& distance = gaugeford::Categories()[gaugeford::FindCategory("Distance")];

    // The bound itself is allowed: -273.15 °C is exactly 0 K, and -459.67 °F matches it within
    // 1e-12.
    EXPECT_EQ(gaugeford::Convert(temperature, celsius, kelvin, -273.15).value, 0.0);
    EXPECT_NEAR(gaugeford::Convert(temperature, fahrenheit, celsius, -459.67).value, -273.15, 1e-12);
    // One hundredth of a degree below the bound is already refused.
    EXPECT_EQ(gaugeford::Convert(temperature, celsius, fahrenheit, -273.16).error,
              gaugeford::ConversionError::BelowLowest);
    // Any negative kelvin value is refused, however small.
    EXPECT_EQ(gaugeford::Convert(temperature, kelvin, celsius, -1e-9).error,
              gaugeford::ConversionError::BelowLowest);
    // Below zero is a value like any other where a category has no lowest value.
    EXPECT_EQ(gaugeford::Convert(distance, distance.units[0], distance.units[1], -2.0).value, -2000.0);
    // A light-year in nanometres is still finite; 1e300 of them is not.
    EXPECT_EQ(gaugeford::Convert(distance, distance.units.back(), distance.units[5], 1e300).error,
              gaugeford::ConversionError::OutOfRange);
    // An infinite input is refused as out of range rather than passed through.
    EXPECT_EQ(gaugeford::Convert(distance, distance.units[0], distance.units[1], INFINITY).error,
              gaugeford::ConversionError::OutOfRange);
}

} // namespace
