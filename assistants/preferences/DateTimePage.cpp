/*
 * Lets the user pick the date and time formats the lists use, and shows the current moment in the
 * stored formats. FillFormats loads each box from its choice table, with the bare format as the
 * item data. A selection writes that data to its setting, redraws the examples from the settings
 * and then calls formatsChanged.
 */
#include "DateTimePage.h"

#include "PreferencesLayout.h"
#include "TextBytes.h"
#include "TrellisGroupBox.h"
#include "events/KVRTime.h"
#include "settings/SettingChoices.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <span>

namespace {

// Fills a format list; a stored format that is not offered leaves the list without a choice.
void FillFormats(QComboBox* list, std::span<const kvr::settings::FormatChoice> choices,
                 const std::string& stored)
{
    // Stays -1 when the stored format matches no choice, and setCurrentIndex(-1) then leaves the
    // box blank.
    int current = -1;
    for (const kvr::settings::FormatChoice& choice : choices) {
        // Taken before addItem, so count() is this choice's index; a match on the third choice
        // gives 2.
        if (stored == choice.value)
            current = list->count();
        // The shown text pairs the choice's text with its format, while the item data holds the
        // format alone.
        list->addItem(
            QStringLiteral("%1   (%2)").arg(QString::fromUtf8(choice.text), QString::fromUtf8(choice.value)),
            QByteArray(choice.value));
    }
    list->setCurrentIndex(current);
}

} // namespace

CDateTimePage::CDateTimePage(std::function<void()> formatsChanged, QWidget* parent)
    : QWidget(parent), m_formatsChanged(std::move(formatsChanged)), m_dateFormat(new QComboBox(this)),
      m_timeFormat(new QComboBox(this)), m_dateExample(new QLabel(this)), m_timeExample(new QLabel(this))
{
    m_dateFormat->setObjectName(QStringLiteral("dateFormat"));
    m_timeFormat->setObjectName(QStringLiteral("timeFormat"));
    m_dateExample->setObjectName(QStringLiteral("dateExample"));
    m_timeExample->setObjectName(QStringLiteral("timeExample"));
    // The boxes are filled before the connects below, so setting the first index writes no setting
    // and reports nothing.
    FillFormats(m_dateFormat, kvr::settings::DateFormatChoices, KVR_GetRegPrefDateFormat());
    FillFormats(m_timeFormat, kvr::settings::TimeFormatChoices, KVR_GetRegPrefTimeFormat());

    QGroupBox* formats = Trellis_MakeGroupBox(QStringLiteral("Dates And Times In The Lists"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Date format:"), m_dateFormat);
    form->addRow(QStringLiteral("Today:"), m_dateExample);
    form->addRow(QStringLiteral("&Time format:"), m_timeFormat);
    form->addRow(QStringLiteral("Now:"), m_timeExample);
    static_cast<QVBoxLayout*>(formats->layout())->addLayout(form);
    formats->layout()->addWidget(KVR_MakePreferencesNote(
        QStringLiteral(
            "The reminder, program and web update lists, the calendar and the notices show the run "
            "times of events in these formats."),
        formats));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(formats);
    layout->addStretch();
    ShowExamples();

    connect(m_dateFormat, &QComboBox::currentIndexChanged, this, [this] {
        // The format is stored before ShowExamples runs, because ShowExamples reads it back from
        // the settings rather than from the box.
        KVR_SetRegPrefDateFormat(m_dateFormat->currentData().toByteArray().toStdString());
        ShowExamples();
        m_formatsChanged();
    });
    connect(m_timeFormat, &QComboBox::currentIndexChanged, this, [this] {
        KVR_SetRegPrefTimeFormat(m_timeFormat->currentData().toByteArray().toStdString());
        ShowExamples();
        m_formatsChanged();
    });
}

void CDateTimePage::ShowExamples()
{
    // Both examples use the same instant, so the date and time shown agree.
    const CKVRTime now(kvr::CurrentTime());
    m_dateExample->setText(kvr::ToQString(now.FormatDate(KVR_GetRegPrefDateFormat())));
    m_timeExample->setText(kvr::ToQString(now.FormatTime(KVR_GetRegPrefTimeFormat())));
}
