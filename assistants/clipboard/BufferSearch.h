#pragma once

#include "CopyholtBuffer.h"

#include <QString>
#include <QStringView>
#include <string>
#include <vector>

class CClipboardHistory;

/// What the search box asks for: words separated by white space. A buffer matches when every word
/// occurs, letter case ignored, in its kind ("Text", "Image", ...) or in its text (its preview when
/// only that is kept).
class CBufferSearch
{
public:
    explicit CBufferSearch(QStringView query = {});

    /// No words: every buffer matches.
    bool IsEmpty() const { return m_plainWords.empty() && m_otherWords.empty(); }
    bool Matches(const CCopyholtBuffer& buffer) const;

private:
    /// Words of ASCII characters, found in the bytes directly.
    std::vector<std::string> m_plainWords;
    /// Other words, found in the text as characters (case folded by Unicode's rules).
    std::vector<QString> m_otherWords;
};

/// The indexes of the user buffers that match, top first.
std::vector<std::size_t> MatchingUserBuffers(const CClipboardHistory& history, const CBufferSearch& search);
