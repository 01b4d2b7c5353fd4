/*
 * Manages the web update assistant's list window, which adds two menu commands and turns a web
 * address dropped on the list into a new web update. A drop arrives through event() as a
 * registered message, and the URL taken from its clipboard content goes to ProcessDroppedURL. That
 * method starts a background fetch of the page's name and shows the busy row, whose cancel handler
 * calls CancelDrop. When the fetch ends, FinishDrop stops the busy row and, unless the fetch was
 * cancelled, opens the edit dialog on a draft made from the URL and the fetched name.
 */
#include "WebUpdateListWindow.h"

#include "BusyIndicator.h"
#include "DroppedURL.h"
#include "EventAssistantKind.h"
#include "MessageNames.h"
#include "TextBytes.h"
#include "TrellisIcons.h"
#include "WebUpdateAssistantKind.h"
#include "WebUpdateEditDialog.h"
#include "events/KVREventWebUpdate.h"
#include "operations/ShellOpen.h"
#include "operations/URLDrop.h"

#include <QMenu>
#include <QTreeView>
#include <memory>

namespace {

// The list's identifier as a drop target.
constexpr unsigned int listDropTarget = 8503;

} // namespace

CWebUpdateListWindow::CWebUpdateListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CEventListWindow(GetWebUpdateAssistantKind(), moduleSlot, hostWindow),
      m_itemDroppedMessage(kvr::RegisterMessage(kvr::ItemDroppedMessageName)),
      m_dropBusy(new CEventBusyIndicator(this)), m_dropFetch(this)
{
    AddAboveButtons(m_dropBusy);
    m_dropBusy->SetCancelHandler([this] { CancelDrop(); });
    // The list widget, not the whole window, is the drop target, and its notifications are
    // addressed back to this window.
    m_dropTarget.Register(GetList());
    m_dropTarget.SetGUIID(listDropTarget);
    m_dropTarget.SetNotifyParameters(this, nullptr);
}

CWebUpdateListWindow::~CWebUpdateListWindow()
{
    // Undoes the registration made in the constructor before the window's members are torn down.
    m_dropTarget.Revoke();
}

void CWebUpdateListWindow::RunEditDialog(CKVREvent* event)
{
    CWebUpdateEditDialog dialog(this);
    dialog.Run(event, nullptr);
}

void CWebUpdateListWindow::AddMoreCommands(QMenu& menu, const std::vector<std::string>& selectedNames)
{
    // Greyed out when the list shows no rows, so Execute is never handed an empty name list from
    // this menu.
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_REEXECUTE), QStringLiteral("Execute All Web Updates"),
                   this, &CWebUpdateListWindow::ExecuteAll)
        ->setEnabled(!GetListedNames().empty());
    menu.addSeparator();
    menu.addAction(Trellis_LoadIcon(TRELLIS_BITMAP_OPEN_URL), QStringLiteral("Open URL In A Browser"), this,
                   &CWebUpdateListWindow::OpenSelectedURLs)
        ->setEnabled(!selectedNames.empty());
}

void CWebUpdateListWindow::ExecuteAll() const
{
    Execute(GetListedNames());
}

void CWebUpdateListWindow::OpenSelectedURLs() const
{
    // Each address goes to the desktop at once: nothing waits between them.
    for (const std::string& name : GetSelectedNames()) {
        const auto* webUpdate = static_cast<const CKVREventWebUpdate*>(GetKind().GetEventFromName(name));
        // Names that no longer resolve to an event are skipped, not reported.
        if (webUpdate != nullptr)
            kvr::ShellOpenDocument(webUpdate->GetURL());
    }
}

bool CWebUpdateListWindow::ProcessDroppedURL(const std::string& url)
{
    // The fetched name is shared by both callbacks: the fetch writes it and the completion handler
    // reads it, and the shared pointer keeps it alive for whichever callback runs last.
    auto name = std::make_shared<std::string>();
    const bool started = m_dropFetch.Start(
        KVR_GetDroppedURLTransferLimits(),
        [url, name](TWLEXT_INTERNET_SESSION& session) { *name = KVR_GetDroppedURLName(url, session); },
        [this, url, name](bool cancelled) { FinishDrop(url, *name, cancelled); });
    // When Start refuses, no busy row appears and the caller gets false.
    if (started)
        m_dropBusy->Start(QStringLiteral("Reading the title of %1 ...").arg(kvr::ToQString(url)));
    return started;
}

void CWebUpdateListWindow::CancelDrop()
{
    // A cancel click after the fetch has already finished does nothing, so the busy row is not
    // left in the cancelling state.
    if (!m_dropFetch.IsRunning())
        return;
    m_dropFetch.Cancel();
    m_dropBusy->SetCancelling();
}

void CWebUpdateListWindow::FinishDrop(const std::string& url, const std::string& name, bool cancelled)
{
    // The busy row stops on both outcomes, before the cancelled case returns.
    m_dropBusy->Stop();
    if (cancelled)
        return;
    // A page whose title names an existing web update still becomes a new one: the dialog asks
    // for another name rather than overwrite that one.
    const CKVREventWebUpdate draft = KVR_MakeDroppedWebUpdate(url, name);
    RunModal([this, &draft] {
        CWebUpdateEditDialog dialog(this);
        dialog.RunNew(draft);
    });
}

bool CWebUpdateListWindow::event(QEvent* event)
{
    if (event->type() == m_itemDroppedMessage) {
        const std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> content = CTrellisOleDropTarget::GetDropData(event);
        // A message with no readable drop data is still consumed here and never reaches the base
        // class.
        if (content != nullptr)
            ProcessDroppedURL(kvr::FindDroppedURL(*content, &kvr::ReadLinkFile));
        return true;
    }
    return CEventListWindow::event(event);
}
