#pragma once

#include "CalendarView.h"
#include "HtmlExport.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

/// "Export Calendar": writes the calendar as web pages, one per day, week, month or year, into a
/// folder, optionally with each day's reminders. It opens on the calendar's view and date; OK
/// stores the choices and exports on a thread of its own behind a progress dialog that can be
/// cancelled; the dialog closes after a successful export and stays open after a failure, which
/// names the pages that could not be written.
class CExportCalendarDialog : public QDialog
{
public:
    CExportCalendarDialog(const kvr::calendar::CalendarView& calendar, QWidget* parent);

    void accept() override;

    /// The export mode chosen now.
    kvr::calendar::CalendarViewMode ExportMode() const;

private:
    void ApplyMode();
    /// Runs the export behind the progress dialog and waits for it, the window responsive.
    kvr::calendar::HtmlExportResult RunExport(kvr::calendar::HtmlExportRequest request);
    void BrowseFolder();

    QRadioButton* m_modes[4] = {};
    QRadioButton* m_oneUnit;
    QRadioButton* m_multipleUnits;
    QLabel* m_fromLabel;
    QLabel* m_toLabel;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QLineEdit* m_path;
    QGroupBox* m_remindersGroup;
    QCheckBox* m_exportReminders;
};
