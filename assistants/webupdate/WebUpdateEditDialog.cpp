/*
 * Builds the web update edit dialog on top of the shared event edit dialog and moves values
 * between its widgets and a CKVREventWebUpdate. LoadFields fills the widgets, and ReadInput
 * gathers them into a WebUpdateEditInput that CanAccept, UpdateControls and StoreFields all pass
 * to the shared rules, so combo indices must match the enum values. Test Method first stores the
 * dialog into its working copy, runs the manager's ExecuteWebUpdate on a copy of it through
 * m_test, shows the busy row, and reports through FinishTest unless cancelled. done cancels any
 * running test before the base dialog closes.
 */
#include "WebUpdateEditDialog.h"

#include "AssistantButton.h"
#include "BusyIndicator.h"
#include "MessageDialog.h"
#include "TextBytes.h"
#include "TrellisGroupBox.h"
#include "TrellisIcons.h"
#include "WebUpdateAssistantKind.h"
#include "database/GlobalData.h"
#include "operations/ShellOpen.h"
#include "webupdate/InternetSession.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// The combo boxes' entries, in the order of the values they store.
const QStringList actionEntries{QStringLiteral("Check for website udpates"),
                                QStringLiteral("Search for keyword occurences"),
                                QStringLiteral("Automatically open the Web Update Notices dialog")};
// ReadInput and StoreFields cast currentIndex straight to the enum, so reordering any of these
// lists changes what is stored.
const QStringList methodEntries{QStringLiteral("Document Content"), QStringLiteral("Document Modified Time"),
                                QStringLiteral("Document Size")};
const QStringList filterEntries{QStringLiteral("None"), QStringLiteral("Hyperlinks and comments"),
                                QStringLiteral("Hyperlinks"), QStringLiteral("Comments")};

// A freshly filled combo box has its first entry current until SelectEntry is called.
QComboBox* Combo(const QStringList& entries, const char* name, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(entries);
    return combo;
}

QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// With autoDefault off, the button does not become the default button when it takes focus, so
// Enter keeps going to the dialog's own default.
QPushButton* OpenButton(const char* name, QWidget* parent)
{
    QPushButton* button = KVR_MakeAssistantButton(TRELLIS_BITMAP_OPEN_URL, QStringLiteral("Open"), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// Selects entry value of combo, the first entry for a value it does not have.
template <typename Value>
void SelectEntry(QComboBox* combo, Value value)
{
    // A stored filter value of 7 on the four-entry filter combo selects "None" at index 0;
    // negative values fall back to index 0 the same way.
    const auto entry = static_cast<int>(value);
    combo->setCurrentIndex(entry >= 0 && entry < combo->count() ? entry : 0);
}

} // namespace

// Every widget is created with this as parent, so Qt owns it; m_test is built last, following its
// place among the members.
CWebUpdateEditDialog::CWebUpdateEditDialog(QWidget* parent)
    : CEventEditDialog(GetWebUpdateAssistantKind(), parent), m_action(Combo(actionEntries, "action", this)),
      m_primaryURL(Edit("primaryURL", this)), m_openPrimary(OpenButton("openPrimary", this)),
      m_secondaryURL(Edit("secondaryURL", this)), m_openSecondary(OpenButton("openSecondary", this)),
      m_method(Combo(methodEntries, "method", this)),
      m_testMethod(KVR_MakeAssistantButton(0, QStringLiteral("Test Method"), this)),
      m_testBusy(new CEventBusyIndicator(this)), m_filter(Combo(filterEntries, "filter", this)),
      m_keywords(Edit("keywords", this)), m_test(this)
{
    m_testMethod->setObjectName(QStringLiteral("testMethod"));
    m_testMethod->setAutoDefault(false);
    // The row keeps its room while hidden, so the dialog does not jump when a test starts.
    QSizePolicy busyPolicy = m_testBusy->sizePolicy();
    busyPolicy.setRetainSizeWhenHidden(true);
    m_testBusy->setSizePolicy(busyPolicy);
    // Cancel on the busy row goes through CancelTest, which does nothing when no test runs.
    m_testBusy->SetCancelHandler([this] { CancelTest(); });

    // The action row is appended after the shared fields that the base dialog put in this form
    // layout.
    GetFieldsLayout()->addRow(QStringLiteral("Action:"), m_action);

    auto* urls = new QGroupBox(QStringLiteral("File URL"), this);
    auto* urlGrid = new QGridLayout(urls);
    urlGrid->addWidget(new QLabel(QStringLiteral("Primary URL:"), urls), 0, 0);
    urlGrid->addWidget(m_primaryURL, 0, 1);
    urlGrid->addWidget(m_openPrimary, 0, 2);
    urlGrid->addWidget(new QLabel(QStringLiteral("Secondary URL:"), urls), 1, 0);
    urlGrid->addWidget(m_secondaryURL, 1, 1);
    urlGrid->addWidget(m_openSecondary, 1, 2);
    // Column 1 takes all extra width, so the URL fields grow while the labels and Open buttons
    // keep their size.
    urlGrid->setColumnStretch(1, 1);

    QGroupBox* method = Trellis_MakeGroupBox(QStringLiteral("Update Method"), this);
    // The cast relies on Trellis_MakeGroupBox giving the box a QVBoxLayout.
    auto* methodLayout = static_cast<QVBoxLayout*>(method->layout());
    auto* methodRow = new QHBoxLayout;
    methodRow->addWidget(m_method, 1);
    methodRow->addWidget(m_testMethod);
    methodLayout->addLayout(methodRow);
    methodLayout->addWidget(m_testBusy);

    QGroupBox* filter = Trellis_MakeGroupBox(QStringLiteral("Filter"), this);
    filter->layout()->addWidget(m_filter);
    // The stretch keeps the filter combo at the top when the Filter box takes the height of Update
    // Method beside it.
    static_cast<QVBoxLayout*>(filter->layout())->addStretch();

    auto* checks = new QHBoxLayout;
    // Stretch factors 3 and 2 split the row's width between Update Method and Filter in a 3:2
    // ratio.
    checks->addWidget(method, 3);
    checks->addWidget(filter, 2);

    QGroupBox* keywords = Trellis_MakeGroupBox(QStringLiteral("Keywords"), this);
    keywords->layout()->addWidget(m_keywords);

    GetBodyLayout()->addWidget(urls);
    GetBodyLayout()->addLayout(checks);
    GetBodyLayout()->addWidget(keywords);

    AddToolTip(m_action, "Determines what Kelvora does when checking the Internet for updates.");
    AddToolTip(m_primaryURL, "The URL is the address of the document ( web page, image, etc )\n"
                             "where Kelvora checks for updates.");
    AddToolTip(m_openPrimary, "Launch the Primary URL in a web browser.");
    AddToolTip(m_secondaryURL, "If specfied this URL will be checked instead of the Primary URL.\n");
    AddToolTip(m_openSecondary, "Launch the Secondary URL in a web browser.");
    AddToolTip(m_method, "Method used to check for updates.");
    AddToolTip(m_testMethod, "Click here to test the 'Update Method',  It is recommended\n"
                             "you test the method before validating the Web Update.\n"
                             "This will ensure your Web Update will is executed properly.");
    AddToolTip(m_filter, "Items to ignore when checking the document for updates..");
    AddToolTip(m_keywords, "Each keyword must be separated by a semi-colon ( ; ).");

    // Only inputs that the enabling rules read are connected; the filter combo is not, because
    // ReadInput leaves it out.
    for (QLineEdit* edit : {m_primaryURL, m_secondaryURL, m_keywords})
        connect(edit, &QLineEdit::textChanged, this, &CWebUpdateEditDialog::UpdateEnabling);
    for (QComboBox* combo : {m_action, m_method})
        connect(combo, &QComboBox::currentIndexChanged, this, &CWebUpdateEditDialog::UpdateEnabling);
    // Open sends the field's current text rather than the stored URL, so an edited address can be
    // tried before OK.
    connect(m_openPrimary, &QPushButton::clicked, this,
            [this] { kvr::ShellOpenDocument(kvr::ToBytes(m_primaryURL->text())); });
    connect(m_openSecondary, &QPushButton::clicked, this,
            [this] { kvr::ShellOpenDocument(kvr::ToBytes(m_secondaryURL->text())); });
    connect(m_testMethod, &QPushButton::clicked, this, &CWebUpdateEditDialog::StartTest);
}

CWebUpdateEditDialog::~CWebUpdateEditDialog() = default;

void CWebUpdateEditDialog::LoadFields(const CKVREvent& event)
{
    const auto& webUpdate = static_cast<const CKVREventWebUpdate&>(event);
    m_primaryURL->setText(kvr::ToQString(webUpdate.GetURL()));
    m_secondaryURL->setText(kvr::ToQString(webUpdate.GetURLSecondary()));
    SelectEntry(m_action, webUpdate.GetAction());
    // Keywords are loaded only for the keyword search and the method only for the update check;
    // other actions show the content method, as StoreWebUpdateEditInput stores for them.
    switch (webUpdate.GetAction()) {
    case WEBUPDATE_ACTION::WEBSITEUPDATE:
        SelectEntry(m_method, webUpdate.GetUpdateMethod());
        break;
    case WEBUPDATE_ACTION::KEYWORDS:
        m_keywords->setText(kvr::ToQString(webUpdate.GetExpression()));
        SelectEntry(m_method, WEBUPDATE_UPDATEMETHOD::CONTENT);
        break;
    default:
        SelectEntry(m_method, WEBUPDATE_UPDATEMETHOD::CONTENT);
        break;
    }
    SelectEntry(m_filter, webUpdate.GetFilter());
}

void CWebUpdateEditDialog::StoreFields(CKVREvent& event)
{
    // The filter is passed apart from ReadInput because no enabling rule reads it; its index is
    // cast to the enum like the other combos.
    kvr::StoreWebUpdateEditInput(ReadInput(), static_cast<WEBUPDATE_FILTERMETHOD>(m_filter->currentIndex()),
                                 static_cast<CKVREventWebUpdate&>(event));
}

kvr::WebUpdateEditInput CWebUpdateEditDialog::ReadInput() const
{
    kvr::WebUpdateEditInput input;
    input.action = static_cast<WEBUPDATE_ACTION>(m_action->currentIndex());
    input.method = static_cast<WEBUPDATE_UPDATEMETHOD>(m_method->currentIndex());
    input.primaryURL = kvr::ToBytes(m_primaryURL->text());
    input.secondaryURL = kvr::ToBytes(m_secondaryURL->text());
    input.keywords = kvr::ToBytes(m_keywords->text());
    return input;
}

bool CWebUpdateEditDialog::CanAccept() const
{
    // OK uses the same rule result as UpdateControls, so the two never disagree about the fields.
    return kvr::GetWebUpdateEditEnabling(ReadInput()).fieldsComplete;
}

void CWebUpdateEditDialog::UpdateControls()
{
    const kvr::WebUpdateEditEnabling enabling = kvr::GetWebUpdateEditEnabling(ReadInput());
    m_openPrimary->setEnabled(enabling.openPrimary);
    m_secondaryURL->setEnabled(enabling.secondaryURL);
    m_openSecondary->setEnabled(enabling.openSecondary);
    m_method->setEnabled(enabling.method);
    // Test Method stays disabled while a test runs, even where the rules allow it, so the button
    // cannot start a second test.
    m_testMethod->setEnabled(enabling.testMethod && !IsTesting());
    m_filter->setEnabled(enabling.filter);
    m_keywords->setEnabled(enabling.keywords);
}

bool CWebUpdateEditDialog::StartTest()
{
    if (IsTesting())
        return false;
    // Storing first makes the test use what the dialog shows now rather than the record as it was
    // loaded.
    StoreDialog();
    const auto& workingCopy = static_cast<const CKVREventWebUpdate&>(GetWorkingCopy());
    // Shared between the work and the finish handler; it holds KVR_WURESULT_NOMODIFICATION until
    // the work writes the engine's result.
    auto state = std::make_shared<KVR_WEBUPDATEMGR_RESULT_STATE>(KVR_WURESULT_NOMODIFICATION);
    // The work captures workingCopy by value, so later edits in the dialog cannot change the
    // record the thread reads.
    m_test.Start(
        GetGlobalData()->webUpdateManager.GetTransferLimits(),
        [state, webUpdate = workingCopy](TWLEXT_INTERNET_SESSION& session) {
            // Snapshots are neither read nor written: the test leaves the web update as it was.
            *state = GetGlobalData()->webUpdateManager.ExecuteWebUpdate(&webUpdate, false, session).state;
        },
        [this, state](bool cancelled) { FinishTest(*state, cancelled); });
    m_testBusy->Start(QStringLiteral("Testing..."), kvr::ToQString(workingCopy.GetURLToOpen()));
    // Called after Start, so IsTesting is already true and Test Method turns off.
    UpdateEnabling();
    return true;
}

void CWebUpdateEditDialog::CancelTest()
{
    // Without a running test there is nothing to stop, so done can call this unconditionally.
    if (!IsTesting())
        return;
    m_test.Cancel();
    m_testBusy->SetCancelling();
}

void CWebUpdateEditDialog::FinishTest(KVR_WEBUPDATEMGR_RESULT_STATE state, bool cancelled)
{
    m_testBusy->Stop();
    // Test Method is enabled again once the test has stopped; a cancelled test ends here without a
    // message.
    UpdateEnabling();
    if (cancelled)
        return;
    const kvr::TestMethodReport report = kvr::GetTestMethodReport(state);
    Trellis_MessageDialog(report.text, report.title, report.flags, this);
}

void CWebUpdateEditDialog::done(int result)
{
    // A test still under way ends with the dialog; its thread is joined when the dialog goes.
    CancelTest();
    // The base dialog closes only after any test has been told to stop.
    CEventEditDialog::done(result);
}
