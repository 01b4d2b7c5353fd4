#pragma once

#include "DownloadPool.h"
#include "TrellisAssistantWindow.h"
#include "TrellisOleDropTarget.h"

#include <memory>
#include <string>

class CLinkListModel;
class CLinkListView;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kvr::filegrabber {
class CPageFetcher;
struct DropAction;
} // namespace kvr::filegrabber

/// The window "File Grabber Assistant": the links of a web page listed with their file types, and
/// the chosen ones downloaded into a folder.
///
/// "Browse URL For Links" reads the page on a thread of its own (the button turns into "Cancel
/// Browsing" meanwhile) and adds a selected "Pending" row for every link not listed yet. Links
/// also come from a dropped or pasted address (browsed), a dropped or pasted piece of a page, and
/// list files. "Start Download" hands the selected rows to the download pool, whose reports move
/// their "Status" through "Queued", "Downloading" (with the progress) to "Completed", "Failed"
/// or "Cancelled". Destroying the window stops the page read and every download and joins their
/// threads before the window base asks the host to free the library.
class CScrapfellDialog : public CTrellisAssistantWindow
{
public:
    CScrapfellDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow,
                     const kvr::filegrabber::DownloadPoolSettings& downloadSettings = {});
    ~CScrapfellDialog() override;
    CScrapfellDialog(const CScrapfellDialog&) = delete;
    CScrapfellDialog& operator=(const CScrapfellDialog&) = delete;

    /// Reads the page the URL field names and lists its links; ignored while a page is read.
    void BrowseUrlForLinks();
    /// Downloads the selected rows.
    void StartDownload();
    /// Whether a page is being read.
    bool IsBrowsing() const { return m_fetcher != nullptr; }

    CLinkListModel* GetModel() const { return m_model; }
    CLinkListView* GetList() const { return m_list; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenuBar();
    void StopBrowsing();
    void OnPageRead(QEvent* message);
    void OnDownloadReport(QEvent* message);
    void OnDrop(QEvent* message);
    void HandleDroppedData(const TWLEXT_CLIPBOARDCONTENT& content);
    void AddLinks(const std::vector<std::string>& urls);
    void CancelSelectedDownloads();
    void CopyUrl();
    void Paste();
    bool CanPaste() const;
    void LoadList();
    void SaveList();
    void ChooseDownloadFolder();
    void ShowListMenu(const QPoint& globalPosition);
    void UpdateControls();

    const QEvent::Type m_pageReadMessage;
    const QEvent::Type m_downloadMessage;
    const QEvent::Type m_droppedMessage;
    QLineEdit* m_urlEdit;
    QLineEdit* m_folderEdit;
    QPushButton* m_browseButton;
    QPushButton* m_downloadButton;
    CLinkListModel* m_model;
    CLinkListView* m_list;
    QLabel* m_statusLine;
    QMenu* m_fileListMenu = nullptr;
    QAction* m_loadListAction = nullptr;
    QAction* m_saveListAction = nullptr;
    CTrellisOleDropTarget m_dropTarget;
    std::unique_ptr<kvr::filegrabber::CPageFetcher> m_fetcher;
    bool m_browseCancelled = false;
    std::unique_ptr<kvr::filegrabber::CDownloadPool> m_downloads;
};
