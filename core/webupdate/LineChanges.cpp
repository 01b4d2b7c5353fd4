#include "webupdate/LineChanges.h"

#include <dtl/dtl.hpp>
#include <string_view>
#include <unordered_map>

namespace {

/// The lines of one version that the other has too, as numbers (equal texts, equal numbers), with
/// their positions in the version.
struct SharedLines
{
    std::vector<int> numbers;
    std::vector<std::size_t> positions;
};

SharedLines Shared(const std::vector<int>& numbers, const std::vector<bool>& inOther)
{
    SharedLines shared;
    for (std::size_t position = 0; position < numbers.size(); ++position) {
        if (inOther[static_cast<std::size_t>(numbers[position])]) {
            shared.numbers.push_back(numbers[position]);
            shared.positions.push_back(position);
        }
    }
    return shared;
}

} // namespace

std::vector<kvr::ChangedLine> kvr::CompareLines(const std::vector<std::string>& before,
                                                const std::vector<std::string>& after)
{
    // Lines are compared as numbers, one per distinct text.
    std::unordered_map<std::string_view, int> numbering;
    const auto numbered = [&numbering](const std::vector<std::string>& lines) {
        std::vector<int> numbers;
        numbers.reserve(lines.size());
        for (const std::string& line : lines)
            numbers.push_back(numbering.try_emplace(line, static_cast<int>(numbering.size())).first->second);
        return numbers;
    };
    const std::vector<int> beforeNumbers = numbered(before);
    const std::vector<int> afterNumbers = numbered(after);
    std::vector<bool> inBefore(numbering.size());
    std::vector<bool> inAfter(numbering.size());
    for (const int number : beforeNumbers)
        inBefore[static_cast<std::size_t>(number)] = true;
    for (const int number : afterNumbers)
        inAfter[static_cast<std::size_t>(number)] = true;

    // A line that only one version has is never kept unchanged, so leaving such lines out of the
    // comparison finds the same longest common subsequence. It keeps the comparison fast where
    // many lines changed in place: their old and new texts drop out, and what is left barely
    // differs.
    const SharedLines beforeShared = Shared(beforeNumbers, inAfter);
    const SharedLines afterShared = Shared(afterNumbers, inBefore);
    std::vector<std::pair<int, dtl::elemInfo>> script;
    if (!beforeShared.numbers.empty() && !afterShared.numbers.empty()) {
        dtl::Diff<int> diff(beforeShared.numbers, afterShared.numbers);
        diff.compose();
        script = diff.getSes().getSequence();
    }

    // Between two lines kept unchanged, every line of before is removed and every line of after
    // added.
    std::vector<ChangedLine> lines;
    std::size_t nextBefore = 0;
    std::size_t nextAfter = 0;
    const auto changesUpTo = [&](std::size_t beforeEnd, std::size_t afterEnd) {
        for (; nextBefore < beforeEnd; ++nextBefore)
            lines.push_back({LineChange::Removed, before[nextBefore]});
        for (; nextAfter < afterEnd; ++nextAfter)
            lines.push_back({LineChange::Added, after[nextAfter]});
    };
    for (const auto& [number, info] : script) {
        if (info.type != dtl::SES_COMMON)
            continue;
        const std::size_t beforePosition =
            beforeShared.positions[static_cast<std::size_t>(info.beforeIdx - 1)];
        const std::size_t afterPosition = afterShared.positions[static_cast<std::size_t>(info.afterIdx - 1)];
        changesUpTo(beforePosition, afterPosition);
        lines.push_back({LineChange::Unchanged, after[afterPosition]});
        ++nextBefore;
        ++nextAfter;
    }
    changesUpTo(before.size(), after.size());
    return lines;
}
