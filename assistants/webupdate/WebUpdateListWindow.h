#pragma once

#include "BackgroundTransfer.h"
#include "EventListWindow.h"
#include "TrellisOleDropTarget.h"

class CEventBusyIndicator;

/// The web update assistant's list window ("Web Update Assistant"). Besides the shared list it
/// offers "Execute All Web Updates" (the rows listed) and "Open URL In A Browser", and takes web
/// addresses dropped on the list: from a browser, an HTML fragment that names its source, or a
/// link file (".url", ".desktop"). A dropped address becomes a new web update named after the
/// page's title, fetched off the user-interface thread with a busy row and its "Cancel"; the edit
/// dialog then opens on it.
class CWebUpdateListWindow : public CEventListWindow
{
public:
    CWebUpdateListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CWebUpdateListWindow() override;

    /// Every listed web update, one request each.
    void ExecuteAll() const;
    /// Opens the primary URL of every selected web update as a document.
    void OpenSelectedURLs() const;
    /// Names a new web update after the page at url and opens the edit dialog on it; false while
    /// another dropped address is being fetched.
    bool ProcessDroppedURL(const std::string& url);
    /// Stops the fetch of a dropped address; no dialog opens.
    void CancelDrop();
    bool IsFetchingDrop() const { return m_dropFetch.IsRunning(); }

protected:
    void RunEditDialog(CKVREvent* event) override;
    void AddMoreCommands(QMenu& menu, const std::vector<std::string>& selectedNames) override;
    bool event(QEvent* event) override;

private:
    void FinishDrop(const std::string& url, const std::string& name, bool cancelled);

    CTrellisOleDropTarget m_dropTarget;
    QEvent::Type m_itemDroppedMessage;
    CEventBusyIndicator* m_dropBusy;
    // Last: it joins the fetch's thread before the rest goes.
    CKVRBackgroundTransfer m_dropFetch;
};
