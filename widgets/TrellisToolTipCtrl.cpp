/*
 * Keeps one tip per registered window and shows them all through one frameless balloon. The
 * constructor and AddTool install this object as event filter on the owner and each tool's window,
 * so their events pass through RelayEvent: a mouse move onto a tool starts the one-shot show
 * timer, while keys, buttons, moves and resizes dismiss. OnShowTimer shows the tip when the cursor
 * still lies in the pending tool's window, and ShowTool starts the one-shot hide timer for the
 * tool's display time. m_current names the pending or shown tool's window; m_shown is the copy
 * that paintEvent draws.
 */
#include "TrellisToolTipCtrl.h"

#include "TextBytes.h"
#include "TrellisIcons.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <algorithm>

namespace {

constexpr int margin = 8;
constexpr int iconSize = 16;
constexpr int radius = 6;
constexpr int maximumTextWidth = 320;

} // namespace

CTrellisToolTipCtrl::CTrellisToolTipCtrl(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_showTimer(new QTimer(this)),
      m_hideTimer(new QTimer(this)), m_icon(Trellis_LoadIcon(TRELLIS_BITMAP_TOOLTIP))
{
    // A tip without a parent takes its own font in bold.
    m_boldFont = parent != nullptr ? parent->font() : font();
    m_boldFont.setBold(true);
    m_showTimer->setObjectName(QStringLiteral("showTimer"));
    // Both timers are single-shot, and starting one again replaces its pending timeout.
    m_showTimer->setSingleShot(true);
    m_hideTimer->setObjectName(QStringLiteral("hideTimer"));
    m_hideTimer->setSingleShot(true);
    connect(m_showTimer, &QTimer::timeout, this, &CTrellisToolTipCtrl::OnShowTimer);
    connect(m_hideTimer, &QTimer::timeout, this, &CTrellisToolTipCtrl::DismissTool);
    // The owner's own mouse moves tell when the cursor is over no tool.
    if (parent != nullptr) {
        // Mouse tracking gives the owner moves without a button held, which RelayEvent needs to
        // see the cursor leave the tools.
        parent->setMouseTracking(true);
        parent->installEventFilter(this);
    }
}

CTrellisToolTipCtrl::~CTrellisToolTipCtrl()
{
    // Filters come off the owner and every window still registered; a destroyed window was already
    // dropped by ForgetTool.
    if (parentWidget() != nullptr)
        parentWidget()->removeEventFilter(this);
    for (const Tool& tool : m_tools)
        tool.window->removeEventFilter(this);
}

CTrellisToolTipCtrl::Tool* CTrellisToolTipCtrl::FindTool(const QWidget* window)
{
    const auto it =
        std::find_if(m_tools.begin(), m_tools.end(), [window](const Tool& t) { return t.window == window; });
    // The pointer is into m_tools and holds only until the vector next changes through AddTool,
    // DelTool or ForgetTool.
    return it == m_tools.end() ? nullptr : &*it;
}

const CTrellisToolTipCtrl::Tool* CTrellisToolTipCtrl::FindTool(const QWidget* window) const
{
    const auto it =
        std::find_if(m_tools.begin(), m_tools.end(), [window](const Tool& t) { return t.window == window; });
    return it == m_tools.end() ? nullptr : &*it;
}

bool CTrellisToolTipCtrl::GetTool(const QWidget* window, std::string& title, std::string& text,
                                  int& seconds) const
{
    const Tool* tool = FindTool(window);
    if (tool == nullptr)
        return false;
    // The stored QStrings go back to the 8-bit encoding they were given in.
    title = kvr::ToBytes(tool->title);
    text = kvr::ToBytes(tool->text);
    seconds = tool->seconds;
    return true;
}

CTrellisToolTipCtrl::Tool* CTrellisToolTipCtrl::ToolUnder(QWidget* window)
{
    // Walks from window up through its parents and returns the first registered one, so a child
    // inside a tool's window gets that tool's tip and a tool nested in another wins over the outer
    // one.
    for (QWidget* w = window; w != nullptr; w = w->parentWidget()) {
        if (Tool* tool = FindTool(w))
            return tool;
    }
    return nullptr;
}

bool CTrellisToolTipCtrl::AddTool(QWidget* window, const std::string& title, const std::string& text,
                                  int seconds)
{
    if (window == nullptr || FindTool(window) != nullptr)
        return false;
    // seconds is kept as given; ShowTool turns it into the hide timer's milliseconds.
    m_tools.push_back({window, kvr::ToQString(title), kvr::ToQString(text), seconds});
    window->setMouseTracking(true);
    window->installEventFilter(this);
    // A window that goes away takes its tip with it.
    connect(window, &QObject::destroyed, this, [this, window] { ForgetTool(window); });
    return true;
}

bool CTrellisToolTipCtrl::DelTool(QWidget* window)
{
    if (FindTool(window) == nullptr)
        return false;
    // The filter and the destroyed connection are undone before the tool is erased, so nothing
    // from this window reaches the tip afterwards.
    window->removeEventFilter(this);
    disconnect(window, &QObject::destroyed, this, nullptr);
    ForgetTool(window);
    return true;
}

void CTrellisToolTipCtrl::ForgetTool(const QWidget* window)
{
    m_tools.erase(std::remove_if(m_tools.begin(), m_tools.end(),
                                 [window](const Tool& t) { return t.window == window; }),
                  m_tools.end());
    // Only the pending or shown window's tip hides, so another tool's tip stays up.
    if (m_current == window)
        DismissTool();
}

bool CTrellisToolTipCtrl::UpdateTool(QWidget* window, const std::string& title, const std::string& text,
                                     int seconds)
{
    Tool* tool = FindTool(window);
    if (tool == nullptr)
        return false;
    tool->title = kvr::ToQString(title);
    tool->text = kvr::ToQString(text);
    // A tip already up keeps its old content and time, since ShowTool copied the tool into m_shown
    // and started the hide timer then.
    tool->seconds = seconds;
    return true;
}

bool CTrellisToolTipCtrl::PopUpTool(QWidget* window)
{
    const Tool* tool = FindTool(window);
    if (tool == nullptr)
        return false;
    m_current = window;
    // Both delays are skipped: the tip appears at once at the cursor and its hide timer starts.
    ShowTool(*tool, QCursor::pos());
    return true;
}

void CTrellisToolTipCtrl::DismissTool()
{
    m_showTimer->stop();
    m_hideTimer->stop();
    m_current = nullptr;
    hide();
}

void CTrellisToolTipCtrl::RelayEvent(QWidget* window, QEvent* event)
{
    switch (event->type()) {
    // Any key, button, move or resize on a watched window hides the tip and cancels one pending.
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Move:
    case QEvent::Resize:
        DismissTool();
        break;
    case QEvent::MouseMove: {
        // A move the tool's window did not take reaches its parent too; the tool is found by the
        // position either way.
        QWidget* under = window->childAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        const Tool* tool = ToolUnder(under != nullptr ? under : window);
        if (tool == nullptr) {
            DismissTool();
        } else if (tool->window != m_current) {
            // Read while the old tip may still be up: then the next one waits NEXT_SHOW_DELAY
            // instead of FIRST_SHOW_DELAY, and the old tip stays shown until it is replaced.
            const bool showing = IsToolTipActive();
            m_hideTimer->stop();
            m_current = tool->window;
            m_showTimer->start(showing ? NEXT_SHOW_DELAY : FIRST_SHOW_DELAY);
        }
        break;
    }
    default:
        break;
    }
}

bool CTrellisToolTipCtrl::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* window = qobject_cast<QWidget*>(watched))
        RelayEvent(window, event);
    // The event is always passed on; the tip only watches.
    return QWidget::eventFilter(watched, event);
}

void CTrellisToolTipCtrl::OnShowTimer()
{
    // Nothing shows when m_current no longer names a registered tool.
    const Tool* tool = FindTool(m_current);
    if (tool == nullptr)
        return;
    // Still over the same tool: the tip shows at the cursor.
    const QPoint cursor = QCursor::pos();
    QWidget* under = tool->window;
    // A cursor no longer inside the tool's window when the timer fires leaves the tip unshown.
    if (!under->rect().contains(under->mapFromGlobal(cursor)))
        return;
    ShowTool(*tool, cursor);
}

QSize CTrellisToolTipCtrl::TipSize(const Tool& tool) const
{
    const QFontMetrics titleMetrics(m_boldFont);
    // The text is wrapped at maximumTextWidth pixels and measured in that width.
    const QRect textRect =
        fontMetrics().boundingRect(QRect(0, 0, maximumTextWidth, 1000), Qt::TextWordWrap, tool.text);
    // Example: title 100 and wrapped text 200 wide give max(16 + 8 + 100, 200) = 200, plus two
    // margins makes 216.
    const int width =
        std::max(iconSize + margin + titleMetrics.horizontalAdvance(tool.title), textRect.width());
    const int height = std::max(iconSize, titleMetrics.height()) + margin / 2 + textRect.height();
    return {width + 2 * margin, height + 2 * margin};
}

void CTrellisToolTipCtrl::ShowTool(const Tool& tool, const QPoint& globalPosition)
{
    m_showTimer->stop();
    m_shown = tool;
    resize(TipSize(tool));
    // The tip opens 20 pixels below the cursor position.
    move(globalPosition + QPoint(0, 20));
    show();
    raise();
    update();
    // A display time of 0 makes the hide timer fire on the next pass of the event loop.
    m_hideTimer->start(tool.seconds * 1000);
}

void CTrellisToolTipCtrl::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    QPainterPath balloon;
    // The mask cuts the widget to the rounded balloon and depends on its size, so it is rebuilt on
    // each resize.
    balloon.addRoundedRect(QRectF(rect()), radius, radius);
    setMask(QRegion(balloon.toFillPolygon().toPolygon()));
}

void CTrellisToolTipCtrl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    // Inset by half a pixel so the antialiased one-pixel border lies inside the widget and its
    // mask.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);

    const QFontMetrics titleMetrics(m_boldFont);
    const int titleHeight = std::max(iconSize, titleMetrics.height());
    // The icon is centred vertically in the title row, whose height is the larger of the icon and
    // the bold font.
    painter.drawPixmap(margin, margin + (titleHeight - iconSize) / 2, m_icon.pixmap(iconSize, iconSize));
    painter.setFont(m_boldFont);
    painter.drawText(QRect(margin + iconSize + margin, margin, width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, m_shown.title);
    painter.setFont(font());
    // The text starts at the offsets TipSize measured the height with, below the title row and
    // half a margin.
    painter.drawText(QRect(margin, margin + titleHeight + margin / 2, width() - 2 * margin, height()),
                     Qt::TextWordWrap, m_shown.text);
}
