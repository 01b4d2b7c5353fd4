#pragma once

#include "CalendarTooltips.h"
#include "CalendarView.h"

#include <QWidget>

class CKVREventReminder;
class CKVREventWebUpdate;
class CTrellisToolTipCtrl;

/// The calendar control: draws the view of kvr::calendar::CalendarView and turns the mouse into
/// selections, tooltips, edits and the context menu. It reads its view mode and show options from
/// the settings when it is made; changing the view stores the new mode.
///
/// The commands find the event under the mouse again by its name at the moment they run, so an
/// event another window deleted since the last load is simply not there. Every edit and delete
/// reloads the view at once.
class CCalendarCtrl : public QWidget
{
    Q_OBJECT

public:
    explicit CCalendarCtrl(QWidget* parent);
    ~CCalendarCtrl() override;

    const kvr::calendar::CalendarView& View() const { return m_view; }
    kvr::calendar::CalendarViewMode Mode() const { return m_view.Mode(); }

    /// Shows mode and stores it as the view mode; nothing when it is shown already.
    void SetMode(kvr::calendar::CalendarViewMode mode);
    /// One period back (-1) or forward (+1).
    void Navigate(int step);
    void GoToToday();
    void SetShowOptions(bool showReminders, bool showWebUpdates, bool onlyActive);
    /// Loads the events of the cells again and repaints ("Kelvora_UpdateGUI").
    void Reload();

    /// The command of the context menu at hit (the hit's cell selected first), as the menu runs
    /// it once chosen.
    void RunCommand(int command, const kvr::calendar::CalendarHit& hit);
    /// The context menu's choices at a hit, then the command chosen.
    int ChooseCommand(const kvr::calendar::CalendarHit& hit, const QPoint& globalPosition);

    /// The tooltip's title and text shown now; empty when none shows.
    kvr::calendar::TooltipText ShownToolTip() const;

Q_SIGNALS:
    /// The view changed, from the control's own menu or from outside.
    void modeChanged(kvr::calendar::CalendarViewMode mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The event of a hit's item, found again by name; null when there is none or it is gone. In
    // the month view a count box stands for the first event of that kind of the day.
    CKVREventReminder* ReminderAt(const kvr::calendar::CalendarHit& hit) const;
    CKVREventWebUpdate* WebUpdateAt(const kvr::calendar::CalendarHit& hit) const;
    const kvr::calendar::CalendarEntry* ReminderEntryAt(const kvr::calendar::CalendarHit& hit) const;

    void UpdateToolTip();
    void HideToolTip();
    void EditAt(const kvr::calendar::CalendarHit& hit);
    void AddEvent(bool webUpdate);
    void DeleteAt(const kvr::calendar::CalendarHit& hit);
    void ExecuteAt(const kvr::calendar::CalendarHit& hit);
    void Repaint();

    kvr::calendar::CalendarView m_view;
    CTrellisToolTipCtrl* m_toolTip;
    QPoint m_lastMousePosition{-1, -1};
};
