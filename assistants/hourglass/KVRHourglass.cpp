/*
 * Lets the user pick a run time as a repeat kind with date, weekdays or day interval, and a time
 * kind with a time of day. Every field change, and a minute timer, calls Refresh, which reads the
 * widgets into a RunTimeForm. From that form it enables only the fields the kinds use, shows
 * hints, rebuilds the description and the next-occurrence preview, and disables OK while the form
 * fails validation. SetKVRTime keeps the given run time as a base and fills the widgets with
 * signals blocked. GetKVRTime and Refresh both combine that base with the form read back from the
 * widgets.
 */
#include "KVRHourglass.h"

#include "OccurrencePreview.h"
#include "PickerTexts.h"
#include "RunTimeForm.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "WeekdaySelector.h"
#include "operations/ModalInterfaceCount.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStringList>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The number of upcoming run times listed in the preview.
constexpr std::size_t previewCount = 5;
// The preview moves on as minutes pass while the picker stays open.
constexpr int previewRefreshMs = 60 * 1000;
// Two-digit years in the run-time text are years 2000 to 2099.
const QDate firstDate(2000, 1, 1);
// The date field's upper limit, used with firstDate in the constructor.
const QDate lastDate(2099, 12, 31);

// Turns the helpers' std::string texts into Qt text.
QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

// Fields keep their natural width instead of stretching across the group.
QFormLayout* FormIn(QGroupBox* group)
{
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    return form;
}

// A note in the palette's quieter text colour, so it reads as one in light and dark themes. It
// wraps within the width the fields give and keeps room for two lines, so the dialog keeps its
// size whatever the note says.
QLabel* NoteLabel(QWidget* parent)
{
    // The ignored horizontal policy keeps long text from widening the dialog; the fixed height of
    // two lines holds the layout still as the text changes.
    auto* label = new QLabel(parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    label->setFixedHeight(2 * label->fontMetrics().lineSpacing());
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

CKVRHourglass::CKVRHourglass(QWidget* parent)
    : QDialog(parent), m_dateFormat(KVR_GetRegPrefDateFormat()), m_timeFormat(KVR_GetRegPrefTimeFormat()),
      m_dateKind(new QComboBox(this)), m_date(new QDateEdit(this)),
      m_weekdays(new CHourglassWeekdaySelector(this)), m_everyXDays(new QSpinBox(this)),
      m_hint(NoteLabel(this)), m_timeKind(new QComboBox(this)), m_time(new QTimeEdit(this)),
      m_description(new QLabel(this)), m_preview(new QLabel(this)),
      m_ok(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_ACCEPT), QStringLiteral("OK"), this)),
      m_cancel(
          new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CANCEL_EXIT), QStringLiteral("Cancel"), this)),
      m_minuteTimer(new QTimer(this))
{
    setWindowTitle(QStringLiteral("Run Time"));

    m_dateKind->setObjectName(QStringLiteral("dateKind"));
    for (const char* label : kvr::DateKindLabels)
        m_dateKind->addItem(QString::fromLatin1(label));
    m_date->setObjectName(QStringLiteral("date"));
    // The C locale makes the edits follow the format strings alone, whatever the system locale is.
    m_date->setLocale(QLocale::c());
    m_date->setDisplayFormat(Text(kvr::DateEditFormat(m_dateFormat)));
    m_date->setDateRange(firstDate, lastDate);
    m_date->setCalendarPopup(true);
    m_weekdays->setObjectName(QStringLiteral("weekdays"));
    m_everyXDays->setObjectName(QStringLiteral("everyXDays"));
    // The interval runs from every day up to once in 365 days.
    m_everyXDays->setRange(1, 365);
    m_hint->setObjectName(QStringLiteral("hint"));
    m_timeKind->setObjectName(QStringLiteral("timeKind"));
    for (const char* label : kvr::TimeKindLabels)
        m_timeKind->addItem(QString::fromLatin1(label));
    m_time->setObjectName(QStringLiteral("time"));
    m_time->setLocale(QLocale::c());
    m_time->setDisplayFormat(Text(kvr::TimeEditFormat(m_timeFormat)));

    QGroupBox* days = new QGroupBox(QStringLiteral("Days"), this);
    // The form layouts are kept because EnableField asks them for each field's label.
    m_dayFields = FormIn(days);
    m_dayFields->addRow(QStringLiteral("&Repeat:"), m_dateKind);
    m_dayFields->addRow(QStringLiteral("D&ate:"), m_date);
    m_dayFields->addRow(QStringLiteral("&Weekdays:"), m_weekdays);
    m_dayFields->addRow(QStringLiteral("E&very:"), m_everyXDays);
    // A row without a label lets the hint span the width of the form.
    m_dayFields->addRow(m_hint);

    QGroupBox* times = new QGroupBox(QStringLiteral("Time of Day"), this);
    m_timeFields = FormIn(times);
    m_timeFields->addRow(QStringLiteral("&Fires:"), m_timeKind);
    m_timeFields->addRow(QStringLiteral("&Time:"), m_time);

    QGroupBox* preview = new QGroupBox(QStringLiteral("Summary"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    m_description->setObjectName(QStringLiteral("description"));
    m_description->setWordWrap(true);
    m_description->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = m_description->font();
    bold.setBold(true);
    m_description->setFont(bold);
    auto* nextLabel = new QLabel(QStringLiteral("Next occurrences:"), preview);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_preview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_preview->setContentsMargins(12, 0, 0, 0);
    // Room for the five lines and a closing note, so the dialog keeps its size as the text changes.
    m_preview->setMinimumHeight(m_preview->fontMetrics().lineSpacing() * static_cast<int>(previewCount + 1));
    previewLayout->addWidget(m_description);
    previewLayout->addWidget(nextLabel);
    previewLayout->addWidget(m_preview);

    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* fields = new QHBoxLayout;
    // The days group gets three parts of the width to the time group's two.
    fields->addWidget(days, 3);
    fields->addWidget(times, 2, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(preview, 1);
    layout->addLayout(buttons);

    // Tab follows the fields as they read: the days, the time, then the buttons.
    QWidget* previous = m_dateKind;
    // Each call links the previous widget to the next one, so the order is written once as a
    // sequence.
    const auto chain = [&previous](QWidget* next) {
        setTabOrder(previous, next);
        previous = next;
    };
    chain(m_date);
    // Every weekday box joins the chain in turn, so Tab goes through the days one by one.
    for (QWidget* box : m_weekdays->GetBoxes())
        chain(box);
    chain(m_everyXDays);
    chain(m_timeKind);
    chain(m_time);
    chain(m_ok);
    chain(m_cancel);

    // Every field that changes the run time refreshes the whole view, as does the minute timer
    // below.
    connect(m_dateKind, &QComboBox::currentIndexChanged, this, &CKVRHourglass::Refresh);
    connect(m_date, &QDateEdit::dateChanged, this, &CKVRHourglass::Refresh);
    connect(m_weekdays, &CHourglassWeekdaySelector::WeekdaysChanged, this, &CKVRHourglass::Refresh);
    connect(m_everyXDays, &QSpinBox::valueChanged, this, &CKVRHourglass::Refresh);
    connect(m_timeKind, &QComboBox::currentIndexChanged, this, &CKVRHourglass::Refresh);
    connect(m_time, &QTimeEdit::timeChanged, this, &CKVRHourglass::Refresh);
    connect(m_ok, &QPushButton::clicked, this, &CKVRHourglass::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_minuteTimer->setInterval(previewRefreshMs);
    connect(m_minuteTimer, &QTimer::timeout, this, &CKVRHourglass::Refresh);
    // The timer repeats every minute while the dialog exists.
    m_minuteTimer->start();

    // The dialog opens on a default run time until the caller sets its own.
    SetKVRTime(CKVRTime());
    m_dateKind->setFocus();
}

CKVRHourglass::~CKVRHourglass() = default;

void CKVRHourglass::SetKVRTime(const CKVRTime& runTime)
{
    // The original is kept so that every later RunTimeFromForm call starts from it.
    m_original = runTime;
    // ShowForm fills the fields without firing Refresh on each one, so Refresh runs once here.
    ShowForm(kvr::FormFromRunTime(runTime));
    Refresh();
}

CKVRTime CKVRHourglass::GetKVRTime() const
{
    // The result is built fresh from the base and the current fields, not cached.
    return kvr::RunTimeFromForm(m_original, ReadForm());
}

int CKVRHourglass::exec()
{
    // Counted here rather than by each caller, so that shutdown refuses while the picker is open
    // whoever opened it.
    KVR_AddModalInterfaceCount();
    // The count is removed after exec returns, so it stays balanced for either result.
    const int result = QDialog::exec();
    KVR_RemoveModalInterfaceCount();
    return result;
}

void CKVRHourglass::accept()
{
    // OK is disabled then; this also holds for Enter and for callers of accept().
    if (!kvr::ValidateRunTimeForm(ReadForm()).empty())
        return;
    QDialog::accept();
}

void CKVRHourglass::ShowForm(const kvr::RunTimeForm& form)
{
    const QSignalBlocker dateKindBlocker(m_dateKind);
    const QSignalBlocker dateBlocker(m_date);
    const QSignalBlocker everyXDaysBlocker(m_everyXDays);
    const QSignalBlocker timeKindBlocker(m_timeKind);
    const QSignalBlocker timeBlocker(m_time);
    // The combo rows follow the enum's order; ReadForm casts the index back the same way.
    m_dateKind->setCurrentIndex(static_cast<int>(form.dateKind));
    m_date->setDate(QDate(form.year, form.month, form.day));
    m_weekdays->SetWeekdays(form.weekdays);
    m_everyXDays->setValue(form.everyXDays);
    m_timeKind->setCurrentIndex(static_cast<int>(form.timeKind));
    m_time->setTime(QTime(form.hour, form.minute));
}

kvr::RunTimeForm CKVRHourglass::ReadForm() const
{
    const QDate date = m_date->date();
    const QTime time = m_time->time();
    // The date kind and time kind come from combo indices, so they depend on the labels being
    // listed in enum order.
    return {.dateKind = static_cast<KVR_DATEKIND>(m_dateKind->currentIndex()),
            .timeKind = static_cast<KVR_TIMEKIND>(m_timeKind->currentIndex()),
            .year = date.year(),
            .month = date.month(),
            .day = date.day(),
            .hour = time.hour(),
            .minute = time.minute(),
            .weekdays = m_weekdays->GetWeekdays(),
            .everyXDays = m_everyXDays->value()};
}

void CKVRHourglass::Refresh()
{
    const kvr::RunTimeForm form = ReadForm();
    const kvr::RunTimeFields fields = kvr::FieldsForKinds(form.dateKind, form.timeKind);
    // Fields the chosen kinds do not use are disabled with their labels but keep their values.
    EnableField(m_date, fields.date);
    EnableField(m_weekdays, fields.weekdays);
    EnableField(m_everyXDays, fields.everyXDays);
    EnableField(m_time, fields.time);
    // The suffix reads "1 day" or, for example, "3 days".
    m_everyXDays->setSuffix(form.everyXDays == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    const std::string missingTime = kvr::MissingTimeNote(form);
    // A missing-time note, when there is one, takes the hint's place over the date hint.
    m_hint->setText(Text(missingTime.empty() ? kvr::DateFieldHint(form) : missingTime));

    const CKVRTime runTime = kvr::RunTimeFromForm(m_original, form);
    m_description->setText(Text(runTime.GetFullDescription(m_dateFormat, m_timeFormat, true)));
    const std::string problem = kvr::ValidateRunTimeForm(form);
    // OK is enabled exactly when validation returns an empty text.
    m_ok->setEnabled(problem.empty());
    ShowPreview(runTime, problem);
}

void CKVRHourglass::ShowPreview(const CKVRTime& runTime, const std::string& problem)
{
    // An invalid form shows its problem in place of the occurrence list.
    if (!problem.empty()) {
        m_preview->setText(Text(problem));
        return;
    }
    // One "now" feeds both the occurrences and the closing note, so they agree.
    const std::time_t now = kvr::CurrentTime();
    const std::vector<std::time_t> occurrences = kvr::NextOccurrences(runTime, now, previewCount);
    QStringList lines;
    for (const std::time_t minute : occurrences)
        lines.append(Text(kvr::FormatOccurrence(minute, m_dateFormat, m_timeFormat)));
    // The note gets how many occurrences were found out of the five asked for, for example 3 of 5.
    const std::string note = kvr::PreviewClosingNote(runTime, now, occurrences.size(), previewCount);
    if (!note.empty())
        lines.append(Text(note));
    m_preview->setText(lines.join(QLatin1Char('\n')));
}

void CKVRHourglass::EnableField(QWidget* field, bool enabled)
{
    field->setEnabled(enabled);
    // The field may sit in either form; labelForField gives null where it is not, and that form is
    // skipped.
    for (QFormLayout* form : {m_dayFields, m_timeFields}) {
        if (QWidget* label = form->labelForField(field))
            label->setEnabled(enabled);
    }
}
