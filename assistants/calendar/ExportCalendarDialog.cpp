/*
 * Lets the user pick a view mode, one unit or a date range, a folder and whether reminders are
 * included, then exports the calendar pages and reports the outcome. ApplyMode keeps the button
 * texts, picker formats and visible fields in step with the mode and unit choice, and runs
 * whenever a mode button or the one-unit button toggles. accept checks the input, stores the
 * choices in the settings, turns the dates into units with ExportUnits and hands the request to
 * RunExport. RunExport spins a local event loop, driven by a timer, until the export's thread
 * finishes, while a window-modal progress dialog can cancel it.
 */
#include "ExportCalendarDialog.h"

#include "MessageDialog.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "operations/ModalInterfaceCount.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kvr::calendar;

namespace {

// One row of texts per export mode, found by casting a CalendarViewMode to int, so the rows must
// keep that enum's order, which is also the order of the mode buttons.
struct ModeTexts
{
    const char* mode;
    const char* oneUnit;
    const char* multipleUnits;
    // A QDateEdit display format: month mode hides the day and year mode shows only the year,
    // though the picker still holds a full date.
    const char* pickerFormat;
};

constexpr ModeTexts modeTexts[] = {
    {"Day", "Export Only One Day", "Export Multiple Days", "MMMM d, yyyy"},
    {"Week", "Export Only One Week", "Export Multiple Weeks", "MMMM d, yyyy"},
    {"Month", "Export Only One Month", "Export Multiple Months", "MMMM, yyyy"},
    {"Year", "Export Only One Year", "Export Multiple Years", "yyyy"},
};

// Failures listed by name before the rest are counted.
constexpr int listedFailures = 8;
// How often the window looks at the export's progress, and how long an export runs before its
// progress shows.
constexpr int progressPollMs = 30;
// Passed to setMinimumDuration, so an export that ends within 300 ms never shows its progress
// dialog.
constexpr int progressDelayMs = 300;

QDate ToQDate(const CalendarTime& time)
{
    return QDate(time.year, time.month, time.day);
}

CalendarTime FromQDate(const QDate& date)
{
    return {date.year(), date.month(), date.day(), 0, 0, 0};
}

QDateEdit* DatePicker(const QDate& date, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    // The pages are in English; the pickers name the months the same way.
    picker->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    picker->setCalendarPopup(true);
    picker->setDateRange(QDate(FirstYear, 1, 1), QDate(LastYear, 12, 31));
    picker->setDate(date);
    return picker;
}

} // namespace

// The widgets are made in the initializer list, so ApplyMode, reached through toggled signals
// while the constructor runs, finds every one of them.
CExportCalendarDialog::CExportCalendarDialog(const CalendarView& calendar, QWidget* parent)
    : QDialog(parent), m_oneUnit(new QRadioButton(this)), m_multipleUnits(new QRadioButton(this)),
      m_fromLabel(new QLabel(QStringLiteral("From"), this)),
      m_toLabel(new QLabel(QStringLiteral("To"), this)),
      m_from(DatePicker(ToQDate(calendar.CurrentDate()), this)),
      m_to(DatePicker(ToQDate(calendar.CurrentDate()), this)),
      m_path(new QLineEdit(kvr::ToQString(KVR_GetRegDunmereExpLastExpPath()), this)),
      m_remindersGroup(new QGroupBox(QStringLiteral("Reminders"), this)),
      m_exportReminders(new QCheckBox(QStringLiteral("Export Reminders"), m_remindersGroup))
{
    setObjectName(QStringLiteral("exportCalendarDialog"));
    setWindowTitle(QStringLiteral("Export Calendar"));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_CALENDAREXPORT);

    auto* modeGroup = new QGroupBox(QStringLiteral("Export Mode"), this);
    auto* modeLayout = new QHBoxLayout(modeGroup);
    // The mode buttons share modeGroup as their parent, so Qt's auto-exclusive radio buttons keep
    // one checked. Each switch toggles two buttons, and ApplyMode runs for both, each time reading
    // the current state.
    for (int mode = 0; mode < 4; ++mode) {
        m_modes[mode] = new QRadioButton(QString::fromLatin1(modeTexts[mode].mode), modeGroup);
        modeLayout->addWidget(m_modes[mode]);
        connect(m_modes[mode], &QRadioButton::toggled, this, &CExportCalendarDialog::ApplyMode);
    }
    m_modes[static_cast<int>(calendar.Mode())]->setChecked(true);

    auto* datesGroup = new QGroupBox(this);
    auto* datesLayout = new QGridLayout(datesGroup);
    datesLayout->addWidget(m_oneUnit, 0, 0, 1, 2);
    datesLayout->addWidget(m_multipleUnits, 1, 0, 1, 2);
    datesLayout->addWidget(m_fromLabel, 2, 0);
    datesLayout->addWidget(m_from, 2, 1);
    datesLayout->addWidget(m_toLabel, 3, 0);
    datesLayout->addWidget(m_to, 3, 1);
    datesLayout->setColumnStretch(1, 1);
    // An exclusive group keeps exactly one of the two unit choices checked.
    auto* unitChoice = new QButtonGroup(this);
    unitChoice->addButton(m_oneUnit);
    unitChoice->addButton(m_multipleUnits);
    (KVR_GetRegDunmereExpLastDateSel() == 0 ? m_oneUnit : m_multipleUnits)->setChecked(true);
    // Only the one-unit button is connected, because toggled fires on both checking and
    // unchecking, so either choice reaches ApplyMode.
    connect(m_oneUnit, &QRadioButton::toggled, this, &CExportCalendarDialog::ApplyMode);

    auto* pathGroup = new QGroupBox(QStringLiteral("Export Path On Disk"), this);
    auto* pathLayout = new QHBoxLayout(pathGroup);
    m_path->setObjectName(QStringLiteral("exportPath"));
    auto* browse = new QToolButton(pathGroup);
    browse->setText(QStringLiteral("..."));
    browse->setToolTip(QStringLiteral("Choose the folder"));
    pathLayout->addWidget(m_path, 1);
    pathLayout->addWidget(browse);
    connect(browse, &QToolButton::clicked, this, &CExportCalendarDialog::BrowseFolder);

    (new QVBoxLayout(m_remindersGroup))->addWidget(m_exportReminders);
    m_exportReminders->setChecked(KVR_GetRegDunmereExpLastExportReminders());

    auto* help = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_HELP), QStringLiteral("Help"), this);
    auto* ok = new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_ACCEPT), QStringLiteral("OK"), this);
    auto* cancel =
        new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_PROMPT_CANCEL), QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    connect(help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_CALENDAREXPORT); });
    connect(ok, &QPushButton::clicked, this, &CExportCalendarDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(modeGroup);
    layout->addWidget(datesGroup);
    layout->addWidget(pathGroup);
    layout->addWidget(m_remindersGroup);
    layout->addStretch();
    layout->addLayout(buttons);
    // Runs once more after the layout is built, so the texts and visibility match the starting
    // state even if no toggled signal fired.
    ApplyMode();
    resize(420, sizeHint().height());
}

CalendarViewMode CExportCalendarDialog::ExportMode() const
{
    for (int mode = 0; mode < 4; ++mode) {
        if (m_modes[mode]->isChecked())
            return static_cast<CalendarViewMode>(mode);
    }
    return CalendarViewMode::Day;
}

// Year disables the reminders group because year pages never list reminders. With one unit, only
// the From picker stays visible and serves as the single date.
void CExportCalendarDialog::ApplyMode()
{
    const CalendarViewMode mode = ExportMode();
    const ModeTexts& texts = modeTexts[static_cast<int>(mode)];
    m_oneUnit->setText(QString::fromLatin1(texts.oneUnit));
    m_multipleUnits->setText(QString::fromLatin1(texts.multipleUnits));
    for (QDateEdit* picker : {m_from, m_to})
        picker->setDisplayFormat(QString::fromLatin1(texts.pickerFormat));
    m_remindersGroup->setEnabled(mode != CalendarViewMode::Year);
    const bool multiple = !m_oneUnit->isChecked();
    m_fromLabel->setVisible(multiple);
    m_toLabel->setVisible(multiple);
    m_to->setVisible(multiple);
}

// The modal interface count is raised around the folder chooser. An empty result, as when the
// chooser is cancelled, keeps the typed path.
void CExportCalendarDialog::BrowseFolder()
{
    KVR_AddModalInterfaceCount();
    const QString folder =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Export Path On Disk"), m_path->text());
    KVR_RemoveModalInterfaceCount();
    if (!folder.isEmpty())
        m_path->setText(folder);
}

// Checks run first and leave the dialog open: in multiple mode, From 5 March with To 1 March is
// refused, as is a folder that is empty after trimming. Only then are the choices stored and the
// export run. A cancelled export returns silently, a failed one lists its failures, and only
// success closes the dialog.
void CExportCalendarDialog::accept()
{
    const CalendarTime first = FromQDate(m_from->date());
    const CalendarTime second = FromQDate(m_to->date());
    const bool oneUnit = m_oneUnit->isChecked();
    if (!oneUnit && m_to->date() < m_from->date()) {
        Trellis_MessageDialog("The second date must be later or equal to the firt date.", "Error",
                              TRELLIS_MB_ICONSTOP, this);
        return;
    }
    // The setting keeps the path as typed, while the export uses the trimmed text without its
    // trailing separators.
    const std::string typedPath = kvr::ToBytes(m_path->text());
    const std::string directory = ExportDirectory(kvr::ToBytes(m_path->text().trimmed()));
    if (directory.empty()) {
        Trellis_MessageDialog("Please enter the folder the calendar is exported to.", "Error",
                              TRELLIS_MB_ICONSTOP, this);
        return;
    }
    KVR_SetRegDunmereExpLastDateSel(oneUnit ? 0 : 1);
    KVR_SetRegDunmereExpLastExpPath(typedPath);
    KVR_SetRegDunmereExpLastExportReminders(m_exportReminders->isChecked());

    const CalendarViewMode mode = ExportMode();
    HtmlExportRequest request;
    request.mode = mode;
    request.units = ExportUnits(mode, first, second, oneUnit);
    request.directory = directory;
    // Reminders are forced off for year pages whatever the box shows, because the box is only
    // disabled, not unchecked.
    request.exportReminders = m_exportReminders->isChecked() && mode != CalendarViewMode::Year;
    const HtmlExportResult result = RunExport(std::move(request));
    if (result.cancelled)
        return;
    if (!result.Succeeded()) {
        Trellis_MessageDialog(ExportFailureMessage(result.failures, listedFailures), "Error",
                              TRELLIS_MB_ICONSTOP, this);
        return;
    }
    Trellis_MessageDialog("The calendar was exported successully.", "Information", TRELLIS_MB_ICONINFORMATION,
                          this);
    QDialog::accept();
}

// The job's thread starts in its constructor, so the export is already running while the progress
// dialog is set up. AutoClose and AutoReset are off so that reaching the maximum neither hides nor
// resets the dialog before this returns.
HtmlExportResult CExportCalendarDialog::RunExport(HtmlExportRequest request)
{
    HtmlExportJob job(std::move(request), DatabaseDayReminders(KVR_GetRegDunmereShowOnlyActiveEvents()));
    QProgressDialog progress(QStringLiteral("Exporting the calendar..."), QStringLiteral("Cancel"), 0,
                             job.Total(), this);
    progress.setObjectName(QStringLiteral("exportProgress"));
    progress.setWindowTitle(QStringLiteral("Export Calendar"));
    progress.setMinimumWidth(progress.fontMetrics().horizontalAdvance(QLatin1Char('x')) * 45);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(progressDelayMs);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    progress.setValue(0);
    // Cancel, the close box, and the end of the session closing every dialog all stop the export.
    connect(&progress, &QProgressDialog::canceled, this, [&job] { job.Cancel(); });
    connect(&progress, &QDialog::rejected, this, [&job] { job.Cancel(); });

    QEventLoop waiting;
    QTimer poll;
    poll.setInterval(progressPollMs);
    // Every 30 ms the timer copies the pages done into the progress bar and ends the loop once the
    // job has finished. The loop keeps the window painting and Cancel working.
    connect(&poll, &QTimer::timeout, this, [&] {
        progress.setValue(job.Done());
        if (job.IsFinished())
            waiting.quit();
    });
    poll.start();
    // A job that has already finished skips the loop. Wait then joins the thread; every local
    // captured by reference outlives its use.
    if (!job.IsFinished())
        waiting.exec();
    return job.Wait();
}
