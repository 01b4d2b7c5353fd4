/*
 * Lays out an 8-bit text as a list of placed word pieces, then draws, hit-tests and scrolls from
 * that list alone. SetWindowText, a resize or a font change rebuild the layout through
 * CreateWindowText, which splits the text with GetWordArray, wraps it to the viewport width and
 * sets the scroll range in whole lines. Painting and link lookup only read m_words, shifted by the
 * scroll bar's value times the line height.
 */
#include "TrellisStaticEx.h"

#include "TextBytes.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <algorithm>
#include <cctype>

namespace {

// Inset of the text from the viewport's left edge, in pixels; the wrapping width loses twice this.
constexpr int textMargin = 2;

// Tabs and carriage returns are not breaks and stay inside words.
bool IsWordBreak(char c)
{
    return c == '\n' || c == ' ' || c == ',' || c == ';';
}

bool StartsWith(const std::string& text, const char* prefix)
{
    // rfind from position 0 can only match at the start, so this is true exactly when text begins
    // with prefix.
    return text.rfind(prefix, 0) == 0;
}

} // namespace

CTrellisStaticEx::CTrellisStaticEx(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setMouseTracking(true);
}

void CTrellisStaticEx::SetWindowText(const std::string& text)
{
    m_text = text;
    CreateWindowText();
}

bool CTrellisStaticEx::IsWordHyperlink(const std::string& word)
{
    // Each byte goes to tolower as unsigned char, so bytes above 127 never reach it as negative
    // values.
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return StartsWith(lower, "http://") || StartsWith(lower, "https://") || StartsWith(lower, "ftp.");
}

// For "a, b" this gives "a", ",", " ", "b"; each break is a word of its own even in a run, and
// empty text gives an empty list.
std::vector<std::string> CTrellisStaticEx::GetWordArray(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (!IsWordBreak(c)) {
            word += c;
            continue;
        }
        // The guard keeps two breaks in a row from leaving an empty word between them.
        if (!word.empty())
            words.push_back(std::move(word));
        // The moved-from word is cleared so it starts the next word empty.
        word.clear();
        words.emplace_back(1, c);
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

int CTrellisStaticEx::LineHeight() const
{
    // The height of one fixed sample string is used for every line, so all lines are equally high
    // whatever they hold.
    return fontMetrics().boundingRect(QStringLiteral("STRING")).height();
}

void CTrellisStaticEx::CreateWindowText()
{
    m_words.clear();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = LineHeight();
    // At least 1, so a viewport narrower than its margins still gives a positive width; each
    // character then gets a line of its own.
    const int width = std::max(1, viewport()->width() - 2 * textMargin);
    int line = 0;
    int x = 0;
    // index is shared with place, so every piece records the index of the word it came from in
    // GetWordArray's list; IsCursorAboveHyperlink joins pieces by it.
    std::size_t index = 0;
    // Puts a piece at the current x on the current line and advances x by its width; starting a
    // new line is left to the caller.
    auto place = [&](std::string text, int wordWidth, bool hyperlink) {
        m_words.push_back({std::move(text), index, line,
                           QRect(textMargin + x, line * lineHeight, wordWidth, lineHeight), hyperlink});
        x += wordWidth;
    };
    std::vector<std::string> words = GetWordArray(m_text);
    for (; index < words.size(); ++index) {
        std::string& word = words[index];
        // A new line is never placed as a piece: it only moves to the next line, so two in a row
        // leave an empty line.
        if (word == "\n") {
            ++line;
            x = 0;
            continue;
        }
        const int wordWidth = metrics.horizontalAdvance(kvr::ToQString(word));
        // Example: width 100 and x 70; a 30-pixel word fits exactly and stays on the line, a
        // 31-pixel one does not.
        if (x + wordWidth <= width) {
            const bool hyperlink = IsWordHyperlink(word);
            place(std::move(word), wordWidth, hyperlink);
            continue;
        }
        // The word does not fit the rest of the line: a space simply ends the line; a word goes
        // to the next line, and is broken over several lines when it is wider than a whole line.
        if (x > 0) {
            // Only when the line holds something already; a word too wide at the start of a line
            // is broken where it stands.
            ++line;
            x = 0;
        }
        // A space that does not fit is dropped, so no line starts with the space that ended the
        // line before; commas and semicolons are kept.
        if (word == " ")
            continue;
        const bool hyperlink = IsWordHyperlink(word);
        std::string piece;
        for (const char c : word) {
            std::string longer = piece + c;
            // The first character always goes in, so a piece is never empty, even when one
            // character is wider than the line.
            if (!piece.empty() && metrics.horizontalAdvance(kvr::ToQString(longer)) > width) {
                place(std::move(piece), metrics.horizontalAdvance(kvr::ToQString(piece)), hyperlink);
                ++line;
                x = 0;
                // The character that overflowed starts the next piece on the new line.
                longer = std::string(1, c);
            }
            piece = std::move(longer);
        }
        if (!piece.empty()) {
            const int pieceWidth = metrics.horizontalAdvance(kvr::ToQString(piece));
            place(std::move(piece), pieceWidth, hyperlink);
        }
    }
    m_lineCount = m_text.empty() ? 0 : line + 1;

    // Whole lines that fit, at least 1. The range is in lines: 10 lines with 4 visible give 0 to 6
    // with a page step of 4.
    const int visibleLines = std::max(1, viewport()->height() / std::max(1, lineHeight));
    verticalScrollBar()->setRange(0, std::max(0, m_lineCount - visibleLines));
    verticalScrollBar()->setPageStep(visibleLines);
    verticalScrollBar()->setSingleStep(1);
    viewport()->update();
}

bool CTrellisStaticEx::IsCursorAboveHyperlink(const QPoint& point, std::string& address) const
{
    // The viewport point is moved into text coordinates by the lines scrolled past, matching the
    // rectangles CreateWindowText stored.
    const QPoint textPoint = point + QPoint(0, verticalScrollBar()->value() * LineHeight());
    for (const WORD_LAYOUT& word : m_words) {
        if (!word.hyperlink || !word.rect.contains(textPoint))
            continue;
        // A link broken over lines is opened whole.
        address.clear();
        // Pieces of one word share its index and are in layout order, so their texts joined give
        // the whole address.
        for (const WORD_LAYOUT& piece : m_words) {
            if (piece.word == word.word)
                address += piece.text;
        }
        // address is only written when a link is found; otherwise it keeps what the caller passed
        // in.
        return true;
    }
    return false;
}

void CTrellisStaticEx::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const int lineHeight = LineHeight();
    const int firstLine = verticalScrollBar()->value();
    const int offset = firstLine * lineHeight;
    const QColor textColor = palette().color(QPalette::Text);
    const QColor linkColor = palette().color(QPalette::Link);
    for (const WORD_LAYOUT& word : m_words) {
        // m_words is in line order, so lines scrolled past are skipped and the loop ends at the
        // first piece below the viewport.
        if (word.line < firstLine)
            continue;
        const QRect rect = word.rect.translated(0, -offset);
        if (rect.top() > viewport()->height())
            break;
        painter.setPen(word.hyperlink ? linkColor : textColor);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         kvr::ToQString(word.text));
    }
}

void CTrellisStaticEx::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The wrap width and the number of visible lines depend on the viewport size, so each resize
    // rebuilds the layout.
    CreateWindowText();
}

void CTrellisStaticEx::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        CreateWindowText();
}

void CTrellisStaticEx::mouseMoveEvent(QMouseEvent* event)
{
    std::string address;
    // Only the cursor shape changes here; the address found is not used.
    viewport()->setCursor(IsCursorAboveHyperlink(event->position().toPoint(), address)
                              ? Qt::PointingHandCursor
                              : Qt::ArrowCursor);
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CTrellisStaticEx::mouseReleaseEvent(QMouseEvent* event)
{
    std::string address;
    // A left release over a link opens it and is not passed on; every other release goes to the
    // base class.
    if (event->button() == Qt::LeftButton && IsCursorAboveHyperlink(event->position().toPoint(), address)) {
        const QString qaddress = kvr::ToQString(address);
        Q_EMIT HyperlinkActivated(qaddress);
        // "ftp.example.org" carries no scheme; the desktop is handed the address it means.
        QDesktopServices::openUrl(QUrl::fromUserInput(qaddress));
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CTrellisStaticEx::scrollContentsBy(int /*dx*/, int /*dy*/)
{
    // The layout does not change on scrolling; paintEvent reads the scroll bar's value itself, so
    // a repaint is enough.
    viewport()->update();
}
