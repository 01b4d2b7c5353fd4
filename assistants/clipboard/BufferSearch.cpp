/*
 * Splits a query into words and tests buffers against all of them. ASCII words go to m_plainWords
 * and are matched byte by byte with FindNoCase against the item and the search text. Other words
 * go to m_otherWords and are matched through QString against the search text only.
 * MatchingUserBuffers keeps the indexes of matching user buffers in history order.
 */
#include "BufferSearch.h"

#include "ClipboardHistory.h"
#include "TextBytes.h"
#include "platform/TextNoCase.h"

#include <QStringList>
#include <algorithm>

namespace {

bool IsAscii(const QString& word)
{
    return std::ranges::all_of(word, [](QChar character) { return character.unicode() < 0x80; });
}

} // namespace

CBufferSearch::CBufferSearch(QStringView query)
{
    // simplified folds runs of whitespace into one blank, so "a  b\tc" gives three words; an empty
    // query gives no words, and then every buffer matches.
    for (const QString& word : query.toString().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (IsAscii(word))
            m_plainWords.push_back(word.toStdString());
        else
            m_otherWords.push_back(word);
    }
}

bool CBufferSearch::Matches(const CCopyholtBuffer& buffer) const
{
    const std::string& item = buffer.GetDescription().item;
    const std::string_view body = buffer.GetSearchText();
    const auto found = [&](std::string_view word) {
        return kvr::FindNoCase(item, word) != std::string_view::npos ||
               kvr::FindNoCase(body, word) != std::string_view::npos;
    };
    // Every word must be found somewhere; their order and position do not matter.
    if (!std::ranges::all_of(m_plainWords, found))
        return false;
    if (m_otherWords.empty())
        return true;
    // The body is converted only when a non-ASCII word exists, and such words are never looked for
    // in the item.
    const QString characters = kvr::ToQString(body);
    return std::ranges::all_of(m_otherWords, [&characters](const QString& word) {
        return characters.contains(word, Qt::CaseInsensitive);
    });
}

std::vector<std::size_t> MatchingUserBuffers(const CClipboardHistory& history, const CBufferSearch& search)
{
    std::vector<std::size_t> matching;
    for (std::size_t index = 0; index < history.GetUserBufferCount(); ++index) {
        if (search.Matches(history.GetUserBuffer(index)))
            matching.push_back(index);
    }
    return matching;
}
