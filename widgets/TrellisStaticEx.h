#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <string>
#include <vector>

/// A read-only text view that wraps its text at word boundaries, scrolls vertically by lines, and
/// shows web addresses as links: over a link the cursor becomes a hand, and a click opens the
/// address with the desktop's browser. Words end at new lines, spaces, commas and semicolons,
/// which are words of their own; a word wider than the view is broken over several lines.
class CTrellisStaticEx : public QAbstractScrollArea
{
    Q_OBJECT

public:
    /// One laid-out piece of a word (a word broken over lines has several): its text, the index of
    /// its word in GetWordArray's list, where it is drawn (text coordinates, line 0 at the top) and
    /// whether it is a link.
    struct WORD_LAYOUT
    {
        std::string text;
        std::size_t word = 0;
        int line = 0;
        QRect rect;
        bool hyperlink = false;
    };

    explicit CTrellisStaticEx(QWidget* parent = nullptr);

    /// Replaces the text (8-bit, the system's encoding) and lays it out again.
    void SetWindowText(const std::string& text);
    std::string GetWindowText() const { return m_text; }

    /// word is a link: lower-cased, it begins with "http://", "https://" or "ftp.".
    static bool IsWordHyperlink(const std::string& word);
    /// Splits text into words; each new line, space, comma and semicolon is a word of its own.
    static std::vector<std::string> GetWordArray(const std::string& text);

    /// The link under point (viewport coordinates), if there is one.
    bool IsCursorAboveHyperlink(const QPoint& point, std::string& address) const;

    /// The words as laid out for the current width.
    const std::vector<WORD_LAYOUT>& GetLayout() const { return m_words; }
    int GetLineCount() const { return m_lineCount; }

Q_SIGNALS:
    /// A link was clicked; the address is then opened with the desktop's browser.
    void HyperlinkActivated(const QString& address);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    /// Splits and lays out the text for the current width and font, and sets the scroll range.
    void CreateWindowText();
    int LineHeight() const;

    std::string m_text;
    std::vector<WORD_LAYOUT> m_words;
    int m_lineCount = 0;
};
