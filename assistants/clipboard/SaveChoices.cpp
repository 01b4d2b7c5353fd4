/*
 * A table of the four save choices, found by COPYHOLT_SAVEKIND, and two helpers that turn a
 * choice's filter text into the file dialog's name filters and read back the extension that a
 * chosen name filter gives.
 */
#include "SaveChoices.h"

#include <QRegularExpression>
#include <array>

namespace {

// SaveChoiceFor indexes this array by the kind's value, so each entry must sit at its kind's
// index.
constexpr std::array<CSaveChoice, 4> choices{{
    {COPYHOLT_SAVEKIND::TEXT, "Save Buffer To Text File", "Text (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
    {COPYHOLT_SAVEKIND::HTML, "Save Buffer To HTML File",
     "HTML (*.html;*.htm)|*.html; *.htm|All Files (*.*)|*.*||", "html"},
    {COPYHOLT_SAVEKIND::SOUND, "Save Buffer To Sound File", "Sound (*.wav)|*.wav|All Files (*.*)|*.*||",
     "wav"},
    {COPYHOLT_SAVEKIND::IMAGE, "Save Buffer To Image File",
     "Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png|All Files (*.*)|*.*||", "bmp"},
}};

} // namespace

std::span<const CSaveChoice> SaveChoices()
{
    return choices;
}

const CSaveChoice& SaveChoiceFor(COPYHOLT_SAVEKIND kind)
{
    return choices[static_cast<std::size_t>(kind)];
}

QStringList NameFilters(std::string_view filter)
{
    // SkipEmptyParts drops the empty parts that the closing "||" leaves.
    const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                  .split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    // Parts are taken in pairs of description and patterns, and an unpaired last part is dropped;
    // "Text (*.txt)|*.txt|All Files (*.*)|*.*||" gives "Text (*.txt)" and "All Files (*.*)".
    for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
        QString description = parts[index];
        const qsizetype parenthesis = description.indexOf(QLatin1Char('('));
        if (parenthesis >= 0)
            description.truncate(parenthesis);
        QStringList patterns = parts[index + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        filters.append(description.trimmed() + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                       QLatin1Char(')'));
    }
    return filters;
}

QString NameFilterExtension(const QString& nameFilter)
{
    // Captures what follows the first "(*." up to a space, star or ")"; in "All Files (*.*)" a
    // star follows, so nothing matches.
    const QRegularExpression firstPattern(QStringLiteral("\\(\\*\\.([^ *)]+)"));
    const QRegularExpressionMatch match = firstPattern.match(nameFilter);
    return match.hasMatch() ? match.captured(1) : QString();
}
