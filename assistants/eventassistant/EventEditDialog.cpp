/*
 * Runs the shared edit dialog on a working copy of one event. Run or RunNew fills the copy from
 * the database or from a draft, and LoadDialog shows it in the controls. accept reads the controls
 * back (StoreDialog), then checks the copy and writes it. The kind supplies every database call
 * and text, and the derived assistant adds its own fields through LoadFields, StoreFields,
 * CanAccept and UpdateControls. Run takes the event's name lock before exec() and releases it
 * afterwards, so the lock spans the whole modal run.
 */
#include "EventEditDialog.h"

#include "AssistantButton.h"
#include "CategoryCombo.h"
#include "EventAssistantKind.h"
#include "HostWindow.h"
#include "KVRHourglass.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "OneLineText.h"
#include "TextBytes.h"
#include "TrellisIcons.h"
#include "TrellisToolTipCtrl.h"
#include "database/GlobalData.h"
#include "events/KVREvent.h"
#include "platform/TextNoCase.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int toolTipSeconds = 30;

} // namespace

// The working copy starts as a new event so the controls have an object before Run; the date and
// time formats are read once here and used for every run-time text.
CEventEditDialog::CEventEditDialog(const CEventAssistantKind& kind, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_workingCopy(kind.NewEvent()), m_dateFormat(KVR_GetRegPrefDateFormat()),
      m_timeFormat(KVR_GetRegPrefTimeFormat()), m_name(new QLineEdit(this)), m_category(new QComboBox(this)),
      m_active(new QCheckBox(QStringLiteral("Active"), this)), m_runTime(new QLabel(this)),
      m_pickRunTime(KVR_MakeAssistantButton(0, QStringLiteral("..."), this)), m_fields(new QFormLayout),
      m_body(new QVBoxLayout),
      m_ok(KVR_MakeAssistantButton(TRELLIS_BITMAP_PROMPT_OK, QStringLiteral("OK"), this)),
      m_toolTips(new CTrellisToolTipCtrl(this))
{
    const KVR_EVENTASSISTANT_TEXTS& texts = kind.GetTexts();
    setWindowTitle(QString::fromStdString(texts.editTitle));
    setWindowIcon(Trellis_LoadIcon(texts.windowIcon));
    resize(580, 0);

    m_name->setObjectName(QStringLiteral("name"));
    m_category->setObjectName(QStringLiteral("category"));
    m_active->setObjectName(QStringLiteral("active"));
    m_runTime->setObjectName(QStringLiteral("runTime"));
    m_pickRunTime->setObjectName(QStringLiteral("pickRunTime"));
    m_ok->setObjectName(QStringLiteral("ok"));
    // No "All Categories" entry here: the first real category is selected until LoadDialog selects
    // the event's own.
    kvr::FillCategoryCombo(m_category, false);
    m_runTime->setTextFormat(Qt::PlainText);
    m_runTime->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // An ignored horizontal policy lets a long run-time description shrink with the dialog instead
    // of forcing it wider.
    m_runTime->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_pickRunTime->setToolTip(QStringLiteral("Choose the run time"));

    m_fields->addRow(QStringLiteral("Name:"), m_name);
    m_fields->addRow(QStringLiteral("Category:"), m_category);
    m_fields->addRow(QString(), m_active);
    auto* runTimeRow = new QHBoxLayout;
    runTimeRow->addWidget(m_runTime, 1);
    runTimeRow->addWidget(m_pickRunTime);
    m_fields->addRow(QStringLiteral("Run Time:"), runTimeRow);

    QPushButton* help = KVR_MakeAssistantButton(TRELLIS_BITMAP_HELP, QStringLiteral("Help"), this);
    QPushButton* cancel =
        KVR_MakeAssistantButton(TRELLIS_BITMAP_PROMPT_CANCEL, QStringLiteral("Cancel"), this);
    help->setObjectName(QStringLiteral("help"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // OK alone is the default button, so Enter in the name field presses OK rather than Help or
    // the "..." button.
    help->setAutoDefault(false);
    m_pickRunTime->setAutoDefault(false);
    m_ok->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_fields);
    layout->addLayout(m_body);
    layout->addStretch();
    layout->addLayout(buttons);

    AddToolTip(m_name, texts.nameTip);
    AddToolTip(m_category, texts.categoryTip);
    AddToolTip(m_active, texts.activeTip);
    AddToolTip(m_runTime, texts.runTimeTip);

    connect(m_name, &QLineEdit::textChanged, this, &CEventEditDialog::UpdateEnabling);
    connect(m_pickRunTime, &QPushButton::clicked, this, &CEventEditDialog::PickRunTime);
    connect(help, &QPushButton::clicked, this, [topic = texts.editHelpTopic] { KVR_ShowHtmlHelp(topic); });
    connect(m_ok, &QPushButton::clicked, this, &CEventEditDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &CEventEditDialog::reject);
    KVR_AddHelpKey(this, texts.editHelpTopic);
}

CEventEditDialog::~CEventEditDialog() = default;

int CEventEditDialog::Run(CKVREvent* event, const CKVRTime* runTime)
{
    std::string lockedName;
    if (event != nullptr) {
        m_workingCopy = m_kind.CopyEvent(*event);
        // The opening name is kept apart from the copy because the user may rename the copy, and
        // accept finds the database record by this name.
        m_openingName = event->Name();
        // A lock someone else holds (a run of the event) stays theirs: it is not released below.
        if (m_kind.Lock(m_openingName))
            lockedName = m_openingName;
    } else {
        m_workingCopy = m_kind.NewEvent();
        m_openingName.clear();
        if (runTime != nullptr)
            m_workingCopy->SetRunTime(*runTime);
    }
    LoadDialog();
    const int result = exec();
    // exec() has returned whichever way the dialog closed, so both OK and Cancel release the lock
    // taken above.
    if (!lockedName.empty())
        m_kind.Unlock(lockedName);
    return result;
}

int CEventEditDialog::RunNew(const CKVREvent& draft)
{
    // RunNew takes no lock and clears the opening name, so accept treats the draft as an addition.
    m_workingCopy = m_kind.CopyEvent(draft);
    m_openingName.clear();
    LoadDialog();
    return exec();
}

void CEventEditDialog::LoadDialog()
{
    const CKVREvent& event = *m_workingCopy;
    m_name->setText(kvr::ToQString(event.Name()));
    m_active->setChecked(event.IsActive());
    kvr::SelectCategory(m_category, event.GetCategory());
    ShowRunTime();
    // The assistant's fields load after the shared ones, and UpdateEnabling runs last so OK
    // reflects the loaded name and CanAccept.
    LoadFields(event);
    UpdateEnabling();
}

void CEventEditDialog::StoreDialog()
{
    CKVREvent& event = *m_workingCopy;
    event.SetName(kvr::WithoutLineBreaks(kvr::ToBytes(m_name->text())));
    event.SetActive(m_active->isChecked());
    event.SetCategory(kvr::WithoutLineBreaks(kvr::SelectedCategory(m_category).value_or(std::string())));
    StoreFields(event);
}

void CEventEditDialog::accept()
{
    // Checked again here so any path into accept, not only a click on OK, obeys the empty-name and
    // CanAccept rule.
    if (!m_ok->isEnabled())
        return;
    StoreDialog();
    const KVR_EVENTASSISTANT_TEXTS& texts = m_kind.GetTexts();
    const std::string& name = m_workingCopy->Name();
    // record is null when the opening name has left the database, which sends the copy down the
    // adding path.
    CKVREvent* record = m_openingName.empty() ? nullptr : m_kind.GetEventFromName(m_openingName);
    // Example: an event renamed from A to B gives record A's entry and namesake null; a rename
    // that only changes letter case finds A again, since lookup ignores case, so namesake equals
    // record and the edit goes ahead.
    CKVREvent* namesake = m_kind.GetEventFromName(name);
    if (record != nullptr) {
        if (m_kind.IsShownInNotices(m_openingName)) {
            Refuse(texts.shownInNotices, "Information", TRELLIS_MB_ICONINFORMATION);
            return;
        }
        // Two events of one name would lose one of them at the next load.
        if (namesake != nullptr && namesake != record) {
            Refuse(texts.duplicateName, "Warning", TRELLIS_MB_ICONEXCLAMATION);
            return;
        }
        // The write lock lasts only over the assignment; it is released at the end of this block,
        // before Save.
        const auto lock = GetGlobalData()->database.LockForWriting();
        m_kind.AssignEvent(*record, *m_workingCopy);
    } else {
        // A found namesake refuses the name before Add is tried; Add's own false leads to the same
        // refusal.
        if (namesake != nullptr || !m_kind.Add(*m_workingCopy)) {
            Refuse(texts.duplicateName, "Warning", TRELLIS_MB_ICONEXCLAMATION);
            return;
        }
    }
    if (!m_kind.Save())
        Trellis_MessageDialog(m_kind.GetSaveFailureMessage(), m_kind.GetSaveFailureTitle(),
                              TRELLIS_MB_ICONSTOP, this);
    Trellis_PostToHostWindow(kvr::UpdateGUIMessageName);
    QDialog::accept();
}

void CEventEditDialog::Refuse(const std::string& text, const char* title, unsigned int flags)
{
    Trellis_MessageDialog(text, title, flags, this);
    m_name->setFocus();
}

void CEventEditDialog::UpdateEnabling()
{
    m_ok->setEnabled(!m_name->text().isEmpty() && CanAccept());
    UpdateControls();
}

void CEventEditDialog::AddToolTip(QWidget* control, const std::string& text)
{
    m_toolTips->AddTool(control, "Information", text, toolTipSeconds);
}

void CEventEditDialog::ShowRunTime()
{
    m_runTime->setText(
        kvr::ToQString(m_workingCopy->RunTime().GetFullDescription(m_dateFormat, m_timeFormat, true)));
}

void CEventEditDialog::PickRunTime()
{
    CKVRHourglass picker(this);
    // The picker starts from the working copy's run time; cancelling it leaves the run time and
    // its text unchanged.
    picker.SetKVRTime(m_workingCopy->GetRunTime());
    if (picker.exec() != QDialog::Accepted)
        return;
    m_workingCopy->SetRunTime(picker.GetKVRTime());
    ShowRunTime();
}

void CEventEditDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fixing the height at the size hint on each show lets the dialog widen but not grow taller
    // than its contents.
    if (!GrowsVertically())
        setFixedHeight(sizeHint().height());
}
