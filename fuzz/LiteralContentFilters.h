#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The content search, filters and keyword split written as plainly as they are defined, one
/// position and one mask byte at a time, with no shortcut: the fuzz targets compare the engine's
/// fast forms with these. Letters fold as ASCII, as in the engine.
namespace kvr::fuzz::literal {

inline char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char Upper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// The first position at or after start where every pattern character matches the document byte
/// in its lower- or upper-case form, or -1.
inline int Find(std::string_view pattern, std::string_view document, int start)
{
    const int n = static_cast<int>(document.size());
    const int m = static_cast<int>(pattern.size());
    if (start < 0)
        start = 0;
    if (start >= n || start > n - m)
        return -1;
    for (int p = start; p <= n - m; ++p) {
        int k = 0;
        while (k < m &&
               (document[static_cast<std::size_t>(p + k)] == Lower(pattern[static_cast<std::size_t>(k)]) ||
                document[static_cast<std::size_t>(p + k)] == Upper(pattern[static_cast<std::size_t>(k)])))
            ++k;
        if (k == m)
            return p;
    }
    return -1;
}

/// The document rebuilt from the bytes whose mask is still 1.
inline std::string Rebuild(std::string_view document, const std::vector<char>& mask)
{
    std::string kept;
    for (std::size_t index = 0; index < document.size(); ++index) {
        if (mask[index] != 0)
            kept += document[index];
    }
    return kept;
}

inline void Mark(std::vector<char>& mask, int first, int last)
{
    for (int index = first; index <= last; ++index)
        mask[static_cast<std::size_t>(index)] = 0;
}

inline std::string FilterComments(std::string_view document)
{
    std::vector<char> mask(document.size(), 1);
    int from = 0;
    int s = Find("<!--", document, 0);
    while (s != -1) {
        const int e = Find("-->", document, from);
        if (e == -1)
            break;
        Mark(mask, s, e + 2);
        from = e + 4;
        s = Find("<!--", document, from);
    }
    return Rebuild(document, mask);
}

inline std::string FilterHyperlinks(std::string_view document)
{
    const int n = static_cast<int>(document.size());
    const auto at = [&](int index) { return document[static_cast<std::size_t>(index)]; };
    std::vector<char> mask(document.size(), 1);
    for (const std::string_view name : {std::string_view("href"), std::string_view("src")}) {
        int p = Find(name, document, 0);
        while (p != -1) {
            int j = p + static_cast<int>(name.size());
            bool found = false;
            for (; j < n; ++j) {
                if (at(j) == '=') {
                    found = true;
                    ++j;
                    break;
                }
                if (at(j) != ' ')
                    break;
            }
            int openingQuote = -1;
            if (found) {
                found = false;
                for (; j < n; ++j) {
                    if (at(j) == '"') {
                        found = true;
                        openingQuote = j++;
                        break;
                    }
                    if (at(j) != ' ')
                        break;
                }
            }
            if (found) {
                found = false;
                for (; j < n; ++j) {
                    if (at(j) == '"') {
                        found = true;
                        Mark(mask, openingQuote + 1, j - 1);
                        ++j;
                        break;
                    }
                }
            }
            p = Find(name, document, j);
        }
    }
    return Rebuild(document, mask);
}

/// The keywords of an expression: a separator ends a token (an empty one too), the last
/// character ends the last one, nothing is trimmed.
inline std::vector<std::string> SplitKeywords(std::string_view text, char separator)
{
    std::vector<std::string> tokens;
    std::string token;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (text[index] == separator) {
            tokens.push_back(token);
            token.clear();
        } else {
            token += text[index];
            if (index + 1 == text.size())
                tokens.push_back(token);
        }
    }
    return tokens;
}

} // namespace kvr::fuzz::literal
