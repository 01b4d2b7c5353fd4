// Downloaded pages as Show Changes reads them: reduced to their text lines, and two versions
// compared line by line. The first input byte says where the input splits into the version before
// and the version after. Whatever the bytes: every text line is UTF-8, one line, neither empty nor
// ending in a blank, and read again as a document it gives the same lines; reducing works in linear
// time (the input repeated to 64 KiB stays within a budget); the comparison gives back each version
// in full and in order, every run of changes as its removed lines before its added ones, and keeps
// as many lines unchanged as the two versions can share.

#include "FuzzSupport.h"
#include "webupdate/LineChanges.h"
#include "webupdate/PageText.h"

#include <QByteArrayView>
#include <QStringDecoder>
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

using kvr::ChangedLine;
using kvr::LineChange;
using kvr::fuzz::Check;

constexpr std::size_t amplifiedSize = 65536;
constexpr double budgetMilliseconds = 200;

// Above this product of line counts, the reference comparison would take too long per input.
constexpr std::size_t largestReferenceComparison = 40000;

bool IsUtf8(std::string_view text)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

bool IsBlank(char c)
{
    return std::string_view(" \t\n\r\f\v").find(c) != std::string_view::npos;
}

void CheckTextLines(const std::vector<std::string>& lines)
{
    std::string joined = "\xEF\xBB\xBF"; // marked as UTF-8, so no charset named in the text counts
    for (const std::string& line : lines) {
        Check(!line.empty(), "no text line is empty");
        Check(line.find('\n') == std::string::npos, "a text line is one line");
        Check(!IsBlank(line.back()), "no text line ends in a blank");
        Check(IsUtf8(line), "a text line is UTF-8");
        joined.append(line).append("\n");
    }
    // Text that begins with "<" (a decoded "&lt;") would be read as markup again.
    const auto first = std::find_if_not(joined.begin() + 3, joined.end(), IsBlank);
    if (first == joined.end() || *first != '<')
        Check(kvr::DocumentTextLines(joined) == lines, "the text of a page read again is the same text");
}

/// The most lines two versions can keep unchanged: the length of their longest common subsequence.
std::size_t MostShared(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    std::vector<std::size_t> row(after.size() + 1, 0);
    for (const std::string& line : before) {
        std::size_t diagonal = 0;
        for (std::size_t j = 0; j < after.size(); ++j) {
            const std::size_t above = row[j + 1];
            row[j + 1] = line == after[j] ? diagonal + 1 : std::max(row[j], above);
            diagonal = above;
        }
    }
    return row.back();
}

void CheckComparison(const std::vector<std::string>& before, const std::vector<std::string>& after)
{
    const std::vector<ChangedLine> changes = kvr::CompareLines(before, after);
    std::vector<std::string> keptOfBefore;
    std::vector<std::string> keptOfAfter;
    std::size_t unchanged = 0;
    LineChange previous = LineChange::Unchanged;
    for (const ChangedLine& line : changes) {
        Check(!(previous == LineChange::Added && line.change == LineChange::Removed),
              "a run of changes gives its removed lines before its added ones");
        previous = line.change;
        if (line.change != LineChange::Added)
            keptOfBefore.push_back(line.text);
        if (line.change != LineChange::Removed)
            keptOfAfter.push_back(line.text);
        unchanged += line.change == LineChange::Unchanged ? 1 : 0;
    }
    Check(keptOfBefore == before, "the comparison holds the version before in full and in order");
    Check(keptOfAfter == after, "the comparison holds the version after in full and in order");
    if (before.size() * after.size() <= largestReferenceComparison)
        Check(unchanged == MostShared(before, after), "as many lines as can be are unchanged");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input = kvr::fuzz::AsText(data + 1, size - 1);
    const std::size_t split = input.size() * data[0] / 255;
    const std::vector<std::string> before = kvr::DocumentTextLines(input.substr(0, split));
    const std::vector<std::string> after = kvr::DocumentTextLines(input.substr(split));
    CheckTextLines(before);
    CheckTextLines(after);
    CheckComparison(before, after);

    const std::string large = kvr::fuzz::Repeated(input, amplifiedSize);
    kvr::fuzz::CheckWithinBudget(budgetMilliseconds, "The text lines of 64 KiB",
                                 [&] { kvr::DocumentTextLines(large); });
    return 0;
}
