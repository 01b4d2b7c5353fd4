/*
 * Builds the Web Update Notices dialog on the shared notices dialog, with buttons to open the
 * selected update's URL, run it again and show its changes. Each row keeps the result state it
 * shows in a data role of column 0, so Show Changes can follow the selection without another
 * lookup. Actions find the web update by the selected row's name in the database. Open URL and
 * Re-execute then move to the next row, while the row and its count stay until discarded or
 * closed.
 */
#include "notices/WebUpdateNoticesDialog.h"

#include "EventRequest.h"
#include "HostWindow.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "database/GlobalData.h"
#include "events/KVREventWebUpdate.h"
#include "notices/ChangesWindow.h"
#include "notices/DesktopNotifier.h"
#include "notices/NoticesDialogs.h"
#include "operations/PopupNotices.h"
#include "operations/ShellOpen.h"
#include "settings/HtmlHelp.h"
#include "webupdate/WebUpdateManager.h"

#include <QTreeWidget>

namespace {

constexpr char closeWarning[] =
    "There are still active web update.  Are you sure you want to close this dialog?";
// 402 × 177 dialog units of the 8-point system font.
constexpr QSize initialSize(603, 288);
// Where a row keeps the result state it shows.
constexpr int stateRole = Qt::UserRole;

} // namespace

CWebUpdateNoticesDialog::CWebUpdateNoticesDialog()
    : CNoticesDialog("Web Update Notices", "URL or Results", closeWarning,
                     TRELLIS_BITMAP_WEBUPDATE_NOTICES_LARGE),
      m_openURLButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_OPEN_URL),
                                         QStringLiteral("Open URL In A Browser"), this)),
      m_reexecuteButton(
          new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Re-execute"), this)),
      m_showChangesButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_SHOW_CHANGES),
                                             QStringLiteral("Show Changes"), this))
{
    setObjectName(QStringLiteral("webUpdateNoticesDialog"));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_WEBUPDATENOTICES);
    m_openURLButton->setObjectName(QStringLiteral("openURLButton"));
    // The three buttons stay off until OnSelectionChanged sees a selected row.
    m_openURLButton->setEnabled(false);
    m_reexecuteButton->setObjectName(QStringLiteral("reexecuteButton"));
    m_reexecuteButton->setEnabled(false);
    m_showChangesButton->setObjectName(QStringLiteral("showChangesButton"));
    m_showChangesButton->setEnabled(false);
    AddActionButton(m_openURLButton);
    AddActionButton(m_reexecuteButton);
    AddActionButton(m_showChangesButton);
    connect(m_openURLButton, &QPushButton::clicked, this, &CWebUpdateNoticesDialog::OnOpenURL);
    connect(m_reexecuteButton, &QPushButton::clicked, this, &CWebUpdateNoticesDialog::OnReexecute);
    connect(m_showChangesButton, &QPushButton::clicked, this, &CWebUpdateNoticesDialog::OnShowChanges);
    // The clicked item is not passed on; OnOpenURL works on the selected row, like the button.
    connect(List(), &QTreeWidget::itemDoubleClicked, this, &CWebUpdateNoticesDialog::OnOpenURL);
    resize(initialSize);
}

std::string CWebUpdateNoticesDialog::ResultColumnText(const CKVREventWebUpdate& webUpdate,
                                                      KVR_WEBUPDATEMGR_RESULT_STATE state,
                                                      const std::string& resultText)
{
    // Static, so the desktop announcement in NoticesDialogs builds the same text as the list
    // column. Change and no-change results show the address, keyword results the keywords, and
    // every other state the manager's result string.
    switch (state) {
    case KVR_WURESULT_NOMODIFICATION:
    case KVR_WURESULT_CONTENTCHANGED:
    case KVR_WURESULT_MODTIMECHANGED:
    case KVR_WURESULT_SIZECHANGED:
    case KVR_WURESULT_AUTOMATIC:
        return webUpdate.GetURL();
    case KVR_WURESULT_KEYWORDSFOUND:
        return resultText;
    default:
        return CWebUpdateManager::GetResultString(state);
    }
}

void CWebUpdateNoticesDialog::AddNotice(const CKVREventWebUpdate& webUpdate,
                                        KVR_WEBUPDATEMGR_RESULT_STATE state, const std::string& resultText)
{
    const std::string name = webUpdate.GetName();
    const std::string text = ResultColumnText(webUpdate, state, resultText);
    int row = FindRow(name);
    // A name already listed keeps its row and its count and takes the newer result, so repeated
    // runs of one update show only the latest.
    if (row >= 0) {
        SetRowText(row, text);
    } else {
        row = AppendRow(name, text);
        // Counted only for a new row, so the counter holds each listed name once.
        KVR_AddPopupWebUpdateNoticeCount(name);
    }
    // The state is stored on both paths, so a repeated name replaces its state together with its
    // text.
    List()->topLevelItem(row)->setData(0, stateRole, static_cast<int>(state));
    // Called directly because a replaced state can change whether Show Changes applies while the
    // selection itself stays the same.
    OnSelectionChanged();
}

KVR_WEBUPDATEMGR_RESULT_STATE CWebUpdateNoticesDialog::RowState(int row) const
{
    // Reads back the int stored by AddNotice; row must be a valid index.
    return static_cast<KVR_WEBUPDATEMGR_RESULT_STATE>(List()->topLevelItem(row)->data(0, stateRole).toInt());
}

void CWebUpdateNoticesDialog::RemoveNoticeCount(const std::string& name)
{
    KVR_RemovePopupWebUpdateNoticeCount(name);
    if (CKVRDesktopNotifier* notifier = GetDesktopNotifier())
        notifier->Withdraw(CKVRDesktopNotifier::Kind::WebUpdate, name);
}

void CWebUpdateNoticesDialog::OnSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = List()->selectedItems();
    m_openURLButton->setEnabled(!selected.isEmpty());
    m_reexecuteButton->setEnabled(!selected.isEmpty());
    // Only a content change enables Show Changes; a size or modification time change lists the URL
    // but leaves the button off.
    m_showChangesButton->setEnabled(!selected.isEmpty() &&
                                    RowState(List()->indexOfTopLevelItem(selected.front())) ==
                                        KVR_WURESULT_CONTENTCHANGED);
}

CKVREventWebUpdate* CWebUpdateNoticesDialog::SelectedWebUpdate() const
{
    const std::string name = GetSelectedName();
    // Null when nothing is selected or the update was deleted or renamed since its notice arrived,
    // which makes each action return without effect.
    return name.empty() ? nullptr : GetGlobalData()->database.GetWebUpdateFromName(name);
}

void CWebUpdateNoticesDialog::OnOpenURL()
{
    const CKVREventWebUpdate* webUpdate = SelectedWebUpdate();
    if (webUpdate == nullptr)
        return;
    kvr::ShellOpenDocument(webUpdate->GetURL());
    // Moves on to the next notice but leaves this one listed and counted.
    SelectNextRow();
}

void CWebUpdateNoticesDialog::OnShowChanges()
{
    const CKVREventWebUpdate* webUpdate = SelectedWebUpdate();
    if (webUpdate == nullptr)
        return;
    // One changes window is created on first use and reused afterwards, owned by the dialog as its
    // parent.
    if (m_changesWindow == nullptr)
        m_changesWindow = new CChangesWindow(this);
    m_changesWindow->ShowChanges(*webUpdate);
    m_changesWindow->show();
    m_changesWindow->raise();
    m_changesWindow->activateWindow();
}

void CWebUpdateNoticesDialog::OnReexecute()
{
    CKVREventWebUpdate* webUpdate = SelectedWebUpdate();
    if (webUpdate == nullptr)
        return;
    // Handed to the host window as an event request carrying the update and its name, so the work
    // happens after this handler returns.
    kvr::PostEventRequest(Trellis_GetHostWindow(), kvr::AddNoticeWebUpdateMessageName, webUpdate,
                          webUpdate->GetName());
    SelectNextRow();
}
