#pragma once

#include <QIcon>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

class QTimer;

/// A balloon tip with a bold title, an icon and a text, one tool per window. Resting the mouse on
/// a tool's window shows its tip after 2 seconds, or after 1 second when another tip is showing
/// already; the tip hides after the tool's display time, when the mouse moves over the owner
/// outside the tools, and on any key or button press, release, move or resize of the windows.
///
/// The tip watches the owner and the tools' windows itself; RelayEvent is how it learns what they
/// receive.
class CTrellisToolTipCtrl : public QWidget
{
    Q_OBJECT

public:
    /// The delays, in milliseconds, before a tip shows.
    static constexpr int FIRST_SHOW_DELAY = 2000;
    static constexpr int NEXT_SHOW_DELAY = 1000;

    /// A hidden tip for the windows of parent; the title uses parent's font in bold.
    explicit CTrellisToolTipCtrl(QWidget* parent);
    ~CTrellisToolTipCtrl() override;

    /// Adds a tip for window; false, keeping the first, when window has one already.
    bool AddTool(QWidget* window, const std::string& title, const std::string& text, int seconds);
    /// Removes window's tip (hiding it when it shows); false when it has none.
    bool DelTool(QWidget* window);
    /// window's title, text and display time; false when it has no tip.
    bool GetTool(const QWidget* window, std::string& title, std::string& text, int& seconds) const;
    /// Replaces window's title, text and display time; false when it has no tip.
    bool UpdateTool(QWidget* window, const std::string& title, const std::string& text, int seconds);
    /// Shows window's tip at once at the cursor; false when it has none.
    bool PopUpTool(QWidget* window);
    /// Hides the tip.
    void DismissTool();
    /// A tip is showing.
    bool IsToolTipActive() const { return isVisible(); }

    /// Reacts to what a tool's window received.
    void RelayEvent(QWidget* window, QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Tool
    {
        QWidget* window;
        QString title;
        QString text;
        int seconds;
    };

    Tool* FindTool(const QWidget* window);
    const Tool* FindTool(const QWidget* window) const;
    /// Drops the window's tool, and its tip when it is the one shown.
    void ForgetTool(const QWidget* window);
    /// The tool whose window is window or holds it.
    Tool* ToolUnder(QWidget* window);
    void ShowTool(const Tool& tool, const QPoint& globalPosition);
    void OnShowTimer();
    QSize TipSize(const Tool& tool) const;

    std::vector<Tool> m_tools;
    QWidget* m_current = nullptr;
    QTimer* m_showTimer;
    QTimer* m_hideTimer;
    QFont m_boldFont;
    QIcon m_icon;
    Tool m_shown{};
};
