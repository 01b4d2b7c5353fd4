/*
 * The File Grabber window. The user reads a page's links into the list, or adds links by drop,
 * paste or list file, then downloads the selected rows into a folder. Work done off the window's
 * thread, the page read by CPageFetcher and each CDownloadPool report, comes back as a posted
 * message carrying a payload. event dispatches those messages to OnPageRead or OnDownloadReport,
 * so the list only ever changes on the window's thread. While IsBrowsing holds, the fields, the
 * list, its menu and the list files are shut off, and closing is refused.
 */
#include "ScrapfellDialog.h"

#include "DropRules.h"
#include "LinkListFile.h"
#include "LinkListModel.h"
#include "LinkListView.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "PageFetcher.h"
#include "PageLinks.h"
#include "PayloadMessage.h"
#include "RegisteredMessages.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/DesktopWords.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStyle>
#include <QVBoxLayout>

using namespace kvr::filegrabber;

namespace {

// The identifier of the list's drop target, which drops name.
constexpr unsigned int ListDropTargetId = 7501;

constexpr unsigned int ErrorStyle = TRELLIS_MB_ICONSTOP;
constexpr unsigned int WarningStyle = TRELLIS_MB_ICONEXCLAMATION;
constexpr unsigned int InformationStyle = TRELLIS_MB_ICONINFORMATION;
// Questions offer Yes and No; closeEvent compares the answer with TRELLIS_IDYES.
constexpr unsigned int QuestionStyle = TRELLIS_MB_ICONQUESTION | TRELLIS_MB_YESNO;

using PageReadMessage = kvr::PayloadMessage<PageFetchOutcome>;
using DownloadReportMessage = kvr::PayloadMessage<FileDownloadReport>;

void ShowMessage(const char* text, const char* title, unsigned int style, QWidget* parent)
{
    Trellis_MessageDialog(text, title, style, parent);
}

// Counts a dialog of ours as modal while it runs, so that shutdown waits for it.
class ModalScope
{
public:
    ModalScope() { KVR_AddModalInterfaceCount(); }
    ~ModalScope() { KVR_RemoveModalInterfaceCount(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};

// The path the user chose in a list file dialog, or an empty text.
QString ChooseListFile(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(mode);
    // Saving may name a file that does not exist yet; loading accepts only an existing file.
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an extension gets ".txt".
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    // The filters as the design writes them, "*.*" in the desktop's words.
    const QString allFiles = kvr::ToQString(kvr::DesktopWords("All Files (*.*)|*.*|"));
    // section keeps the text before the first '|': the label with its pattern in parentheses,
    // which is the form Qt's name filters read.
    dialog.setNameFilters({QStringLiteral("Text (*.txt)"), allFiles.section(QLatin1Char('|'), 0, 0)});
    // The scope lives through exec, so the dialog counts as modal for as long as it runs.
    const ModalScope modal;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString LinksAddedText(int added, std::size_t found)
{
    // found counts every link the page gave, duplicates included, while added counts only new
    // rows. An empty page and a page whose links are all listed therefore get different texts.
    // added 1 reads "1 link added.", added 7 reads "7 links added.".
    if (found == 0)
        return QStringLiteral("The page holds no links.");
    if (added == 0)
        return QStringLiteral("Every link of the page is listed already.");
    return added == 1 ? QStringLiteral("1 link added.") : QStringLiteral("%1 links added.").arg(added);
}

} // namespace

// The three message types are registered by name here. event recognises incoming posted messages
// by comparing their type with these.
CScrapfellDialog::CScrapfellDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow,
                                   const DownloadPoolSettings& downloadSettings)
    : CTrellisAssistantWindow(moduleSlot, hostWindow),
      m_pageReadMessage(kvr::RegisterMessage(kvr::FileGrabberBrowseDoneMessageName)),
      m_downloadMessage(kvr::RegisterMessage(kvr::FileGrabberDownloadMessageName)),
      m_droppedMessage(kvr::RegisterMessage(kvr::ItemDroppedMessageName)), m_urlEdit(new QLineEdit(this)),
      m_folderEdit(new QLineEdit(this)),
      m_browseButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_OPEN_URL),
                                        QStringLiteral("Browse URL For Links"), this)),
      m_downloadButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_FILEGRABBER),
                                          QStringLiteral("Start Download"), this)),
      m_model(new CLinkListModel(this)), m_list(new CLinkListView(m_model, this)),
      m_statusLine(new QLabel(this))
{
    setWindowTitle(QStringLiteral("File Grabber Assistant"));
    setWindowIcon(Trellis_LoadIcon(TRELLIS_BITMAP_FILEGRABBER));
    KVR_AddHelpKey(this, KVR_HELPTOPIC_FILEGRABBER);

    // Each report of a download goes to this window, whose thread owns the list.
    m_downloads = std::make_unique<CDownloadPool>(downloadSettings, [this](const FileDownloadReport& report) {
        // The report is copied into a payload of its own, which OnDownloadReport takes over when
        // the message arrives on the window's thread.
        kvr::PostPayload(this, m_downloadMessage, std::make_unique<FileDownloadReport>(report));
    });

    m_urlEdit->setObjectName(QStringLiteral("urlEdit"));
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    // Both fields start from the values the destructor saved when the window was last closed.
    m_urlEdit->setText(kvr::ToQString(KVR_GetRegScrapfellLastURLToBrowse()));
    m_urlEdit->setPlaceholderText(QStringLiteral("https://example.org/files/"));
    m_folderEdit->setText(kvr::ToQString(KVR_GetRegScrapfellLastDownloadDir()));
    QAction* chooseFolder =
        m_folderEdit->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    chooseFolder->setToolTip(QStringLiteral("Choose the folder"));
    for (QPushButton* button : {m_browseButton, m_downloadButton})
        button->setIconSize(QSize(16, 16));
    m_browseButton->setDefault(true);
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setForegroundRole(QPalette::PlaceholderText);

    auto* urlLabel = new QLabel(QStringLiteral("URL To Browse:"), this);
    urlLabel->setBuddy(m_urlEdit);
    auto* folderLabel = new QLabel(QStringLiteral("Download Files To:"), this);
    folderLabel->setBuddy(m_folderEdit);
    auto* fields = new QGridLayout;
    fields->addWidget(urlLabel, 0, 0);
    fields->addWidget(m_urlEdit, 0, 1);
    fields->addWidget(m_browseButton, 0, 2);
    fields->addWidget(folderLabel, 1, 0);
    fields->addWidget(m_folderEdit, 1, 1);
    fields->addWidget(m_downloadButton, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_statusLine);
    BuildMenuBar();
    resize(860, 520);

    // The list becomes a drop target whose drops carry ListDropTargetId. OnDrop acts only on drops
    // with that id.
    m_dropTarget.Register(m_list);
    m_dropTarget.SetGUIID(ListDropTargetId);
    m_dropTarget.SetNotifyParameters(this, nullptr);

    m_list->SetContextMenuHandler([this](const QPoint& position) { ShowListMenu(position); });

    connect(m_browseButton, &QPushButton::clicked, this, [this] {
        // One button both starts and cancels a read, depending on the current state.
        if (IsBrowsing())
            StopBrowsing();
        else
            BrowseUrlForLinks();
    });
    connect(m_urlEdit, &QLineEdit::returnPressed, this, &CScrapfellDialog::BrowseUrlForLinks);
    connect(m_downloadButton, &QPushButton::clicked, this, &CScrapfellDialog::StartDownload);
    connect(chooseFolder, &QAction::triggered, this, &CScrapfellDialog::ChooseDownloadFolder);
    // Typing and selection changes decide which buttons are enabled.
    connect(m_urlEdit, &QLineEdit::textChanged, this, &CScrapfellDialog::UpdateControls);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CScrapfellDialog::UpdateControls);
    UpdateControls();
}

CScrapfellDialog::~CScrapfellDialog()
{
    // Nothing of the library may run once the host frees it.
    m_fetcher.reset();
    // The fetcher goes first: its destructor cancels and joins its thread, so no page outcome can
    // be posted after this point. The pool follows, whose handler also posts to this window.
    m_downloads.reset();
    // The fields are saved for the next window.
    KVR_SetRegScrapfellLastURLToBrowse(kvr::ToBytes(m_urlEdit->text()));
    KVR_SetRegScrapfellLastDownloadDir(kvr::ToBytes(m_folderEdit->text()));
}

void CScrapfellDialog::BuildMenuBar()
{
    auto* menuBar = new QMenuBar(this);
    m_fileListMenu = menuBar->addMenu(QStringLiteral("File List"));
    m_loadListAction =
        m_fileListMenu->addAction(QStringLiteral("Load List"), this, &CScrapfellDialog::LoadList);
    m_saveListAction =
        m_fileListMenu->addAction(QStringLiteral("Save List"), this, &CScrapfellDialog::SaveList);
    connect(m_fileListMenu, &QMenu::aboutToShow, this, [this] {
        // Load and Save are enabled each time the menu opens, not kept up to date. LoadList and
        // SaveList check the same conditions again.
        m_loadListAction->setEnabled(!IsBrowsing());
        m_saveListAction->setEnabled(!IsBrowsing() && m_model->rowCount() > 0);
    });
    QMenu* help = menuBar->addMenu(QStringLiteral("Help"));
    help->addAction(Trellis_LoadIcon(TRELLIS_BITMAP_HELP), QStringLiteral("Help"), this,
                    [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_FILEGRABBER); });
    layout()->setMenuBar(menuBar);
}

void CScrapfellDialog::BrowseUrlForLinks()
{
    const std::string typed = kvr::ToBytes(m_urlEdit->text());
    // An empty field, or a read already running, starts nothing. The typed text is not trimmed
    // here; PageAddressOf does that.
    if (IsBrowsing() || typed.empty())
        return;
    // The flag from an earlier cancel is cleared, or this read's outcome would be dropped.
    m_browseCancelled = false;
    m_fetcher = std::make_unique<CPageFetcher>(
        PageAddressOf(typed), [this](std::unique_ptr<PageFetchOutcome> outcome) {
            kvr::PostPayload(this, m_pageReadMessage, std::move(outcome));
        });
    m_statusLine->setText(QStringLiteral("Reading the page..."));
    // UpdateControls now sees a read running and turns the button into "Cancel Browsing".
    UpdateControls();
}

void CScrapfellDialog::StopBrowsing()
{
    // The worker reports its end as usual; the window waits for that rather than for the thread.
    m_browseCancelled = true;
    m_fetcher->Cancel();
    // The button stays off until the outcome arrives, so the cancel cannot be asked for twice.
    // UpdateControls keeps it off while m_browseCancelled holds.
    m_browseButton->setEnabled(false);
}

void CScrapfellDialog::OnPageRead(QEvent* message)
{
    const std::unique_ptr<PageFetchOutcome> outcome = static_cast<PageReadMessage*>(message)->TakePayload();
    // The fetcher's thread has already posted this message, so resetting the fetcher joins a
    // thread that is done or about to be, and the read ends here.
    m_fetcher.reset();
    m_statusLine->clear();
    UpdateControls();
    // After a stop the outcome is dropped whatever it says, since the read may have finished
    // before Cancel reached it.
    if (outcome == nullptr || m_browseCancelled)
        return;
    switch (outcome->result) {
    case PageFetchResult::Read: {
        const int first = m_model->rowCount();
        const int added = m_model->AddUrls(outcome->urls);
        // The new rows sit at the end, from first on, and join whatever was already selected.
        // Links already listed add no row.
        m_list->SelectRows(first, added);
        m_statusLine->setText(LinksAddedText(added, outcome->urls.size()));
        break;
    }
    case PageFetchResult::CannotOpen:
        ShowMessage("The session could not be open.  Verify the URL.", "Error", ErrorStyle, this);
        break;
    case PageFetchResult::TooLarge:
        ShowMessage("The web page is larger than 1 MB ( 1,048,576 bytes ): its links cannot be listed.  "
                    "Verify the URL.",
                    "Error", ErrorStyle, this);
        break;
    case PageFetchResult::Unreadable:
        ShowMessage("The file of the URL has 0 byte.  Verify the URL.", "Error", ErrorStyle, this);
        break;
    case PageFetchResult::Cancelled:
        break;
    }
}

void CScrapfellDialog::AddLinks(const std::vector<std::string>& urls)
{
    const int first = m_model->rowCount();
    // AddUrls appends, so the added rows start at the row count from before the call.
    m_list->SelectRows(first, m_model->AddUrls(urls));
}

void CScrapfellDialog::StartDownload()
{
    const std::vector<int> rows = m_list->GetSelectedRows();
    // Nothing starts during a read or without a selection.
    if (IsBrowsing() || rows.empty())
        return;
    // The folder text is trimmed. If it is empty, the call stops with a warning and puts the focus
    // on the field.
    const std::string folder = kvr::ToBytes(m_folderEdit->text().trimmed());
    if (folder.empty()) {
        ShowMessage("Enter the folder to download the files to.", "Warning", WarningStyle, this);
        m_folderEdit->setFocus();
        return;
    }
    // The size limit is read once and applies to every download this call starts.
    const std::int64_t sizeLimit = KVR_GetRegScrapfellDownloadLimit();
    for (const int row : rows) {
        const DownloadStatus status = m_model->GetStatus(row);
        // A row already on its way is not fetched a second time.
        if (status == DownloadStatus::Queued || status == DownloadStatus::Downloading)
            continue;
        const std::string& url = m_model->GetUrl(row);
        // The row shows Queued at once; the pool's reports, posted later, replace that status.
        m_model->SetStatus(url, DownloadStatus::Queued);
        m_downloads->Start({url, std::filesystem::path(folder), sizeLimit});
    }
}

void CScrapfellDialog::CancelSelectedDownloads()
{
    // Every selected URL is handed to Cancel, whatever its row's status.
    for (const int row : m_list->GetSelectedRows())
        m_downloads->Cancel(m_model->GetUrl(row));
}

void CScrapfellDialog::OnDownloadReport(QEvent* message)
{
    const std::unique_ptr<FileDownloadReport> report =
        static_cast<DownloadReportMessage*>(message)->TakePayload();
    // The row may have been deleted meanwhile: then the report is dropped.
    if (report != nullptr)
        m_model->SetStatus(report->url, report->status, report->progress);
}

void CScrapfellDialog::OnDrop(QEvent* message)
{
    const auto* dropped = static_cast<kvr::RegisteredMessageEvent*>(message);
    const std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> content = CTrellisOleDropTarget::GetDropData(message);
    // The drop target's id travels in lParam. Drops with no data, or meant for another target, are
    // ignored.
    if (content != nullptr && dropped->lParam() == ListDropTargetId)
        HandleDroppedData(*content);
}

void CScrapfellDialog::HandleDroppedData(const TWLEXT_CLIPBOARDCONTENT& content)
{
    // Drops and pastes do nothing while a page is being read.
    if (IsBrowsing())
        return;
    const DropAction action = InterpretDrop(content);
    switch (action.kind) {
    case DropAction::BrowsePage:
        // A dropped page address replaces the field and starts a read of that page.
        m_urlEdit->setText(kvr::ToQString(action.address));
        BrowseUrlForLinks();
        break;
    case DropAction::ListLinks:
        if (!action.address.empty())
            m_urlEdit->setText(kvr::ToQString(action.address));
        // Dropped HTML is searched for links here, on the window's thread, and resolved against
        // the dropped address. When that address is empty, relative links do not resolve and are
        // left out.
        AddLinks(ExtractPageUrls(action.html, action.address));
        break;
    case DropAction::Ignore:
        break;
    }
}

void CScrapfellDialog::CopyUrl()
{
    const std::vector<int> rows = m_list->GetSelectedRows();
    // Only the first selected row is copied; the menu offers Copy URL only when a single row is
    // selected.
    if (rows.empty() || m_model->GetUrl(rows.front()).empty())
        return;
    QGuiApplication::clipboard()->setText(kvr::ToQString(m_model->GetUrl(rows.front())));
}

bool CScrapfellDialog::CanPaste() const
{
    const QMimeData* clipboardData = QGuiApplication::clipboard()->mimeData();
    if (clipboardData == nullptr)
        return false;
    TWLEXT_CLIPBOARDCONTENT content;
    Trellis_ReadMimeData(*clipboardData, content);
    // Paste is offered when the clipboard holds a URL or HTML format. What a paste then does is
    // decided by InterpretDrop, as for a drop.
    return Trellis_FindClipboardFormat(content, TRELLIS_CF_URL) != nullptr ||
           Trellis_FindClipboardFormat(content, TRELLIS_CF_HTML) != nullptr;
}

void CScrapfellDialog::Paste()
{
    const QMimeData* clipboardData = QGuiApplication::clipboard()->mimeData();
    TWLEXT_CLIPBOARDCONTENT content;
    // Clipboard content takes the same path as a drop.
    if (clipboardData != nullptr && Trellis_ReadMimeData(*clipboardData, content) == TRELLIS_READRESULT::READ)
        HandleDroppedData(content);
}

void CScrapfellDialog::LoadList()
{
    if (IsBrowsing())
        return;
    const QString path = ChooseListFile(this, QStringLiteral("Load List"), QFileDialog::AcceptOpen);
    if (path.isEmpty())
        return;
    const std::optional<std::vector<std::string>> urls = LoadLinkList(kvr::ToBytes(path));
    if (!urls) {
        ShowMessage("The file could not be open", "Error", ErrorStyle, this);
        return;
    }
    // Loaded URLs are added like a page's links: URLs already listed are dropped, and the new rows
    // are selected.
    AddLinks(*urls);
}

void CScrapfellDialog::SaveList()
{
    if (IsBrowsing() || m_model->rowCount() == 0)
        return;
    const QString path = ChooseListFile(this, QStringLiteral("Save List"), QFileDialog::AcceptSave);
    // A cancelled dialog gives an empty path, and nothing is written.
    if (!path.isEmpty() && !SaveLinkList(kvr::ToBytes(path), m_model->GetUrls()))
        ShowMessage("The file could not be saved", "Error", ErrorStyle, this);
}

void CScrapfellDialog::ChooseDownloadFolder()
{
    QString folder;
    {
        // The scope ends with this block, before the field is changed.
        const ModalScope modal;
        folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Download Files To"),
                                                   m_folderEdit->text());
    }
    if (!folder.isEmpty())
        m_folderEdit->setText(folder);
}

void CScrapfellDialog::ShowListMenu(const QPoint& globalPosition)
{
    if (IsBrowsing())
        return;
    const int rows = m_model->rowCount();
    const std::vector<int> selected = m_list->GetSelectedRows();
    bool anyCompleted = false;
    bool anyUnderWay = false;
    for (int row = 0; row < rows; ++row)
        anyCompleted = anyCompleted || m_model->GetStatus(row) == DownloadStatus::Completed;
    for (const int row : selected) {
        const DownloadStatus status = m_model->GetStatus(row);
        anyUnderWay =
            anyUnderWay || status == DownloadStatus::Queued || status == DownloadStatus::Downloading;
    }

    QMenu menu(QStringLiteral("File Grabber"), this);
    // Each entry gets its text, handler and enabled state. The action is returned so that Delete
    // can show its shortcut.
    const auto add = [&](const char* text, bool enabled, auto handler) {
        QAction* action = menu.addAction(QString::fromLatin1(text), this, handler);
        action->setEnabled(enabled);
        return action;
    };
    // Download is enabled for any non-empty list; StartDownload itself returns when no row is
    // selected.
    add("Download", rows > 0, [this] { StartDownload(); });
    add("Cancel Download", anyUnderWay, [this] { CancelSelectedDownloads(); });
    menu.addSeparator();
    // The shortcut only labels the entry; the Delete key on the list is handled by the view's
    // keyPressEvent.
    add("Delete", rows > 0, [this] { m_list->DeleteSelectedRows(); })->setShortcut(QKeySequence::Delete);
    add("Delete Unselected", rows > 0, [this] { m_list->DeleteUnselectedRows(); });
    add("Clear Completed", anyCompleted, [this] { m_list->ClearCompletedRows(); });
    menu.addSeparator();
    add("Select All ( Ctrl+A )", rows > 0, [this] { m_list->selectAll(); });
    add("Select Same File Type", selected.size() == 1, [this] { m_list->SelectSameFileType(); });
    menu.addSeparator();
    add("Copy URL", selected.size() == 1, [this] { CopyUrl(); });
    add("Paste", CanPaste(), [this] { Paste(); });
    // exec blocks until the menu closes, and runs the chosen entry's handler.
    menu.exec(globalPosition);
}

void CScrapfellDialog::UpdateControls()
{
    const bool browsing = IsBrowsing();
    m_urlEdit->setEnabled(!browsing);
    m_folderEdit->setEnabled(!browsing);
    m_list->setEnabled(!browsing);
    m_browseButton->setText(browsing ? QStringLiteral("Cancel Browsing")
                                     : QStringLiteral("Browse URL For Links"));
    // During a read the button cancels, and it stays off once a cancel has been asked for.
    // Otherwise it needs a typed URL.
    m_browseButton->setEnabled(browsing ? !m_browseCancelled : !m_urlEdit->text().isEmpty());
    // Download needs a selection and no read in progress.
    m_downloadButton->setEnabled(!browsing && m_list->selectionModel()->hasSelection());
}

bool CScrapfellDialog::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Posted messages are recognised by their registered types before the base class sees the
    // event.
    if (type == m_pageReadMessage) {
        OnPageRead(event);
        return true;
    }
    if (type == m_downloadMessage) {
        OnDownloadReport(event);
        return true;
    }
    if (type == m_droppedMessage) {
        OnDrop(event);
        return true;
    }
    return CTrellisAssistantWindow::event(event);
}

void CScrapfellDialog::closeEvent(QCloseEvent* event)
{
    // A read in progress refuses the close outright; the user must wait for it or cancel it.
    if (IsBrowsing()) {
        ShowMessage(
            "The File Grabber Assistant is still browsing the web page.  Please, wait during the time "
            "the page is downloading.",
            "Information", InformationStyle, this);
        event->ignore();
        return;
    }
    // While downloads are busy, only a Yes answer lets the window close; any other answer keeps it
    // open.
    if (m_downloads->IsBusy() &&
        Trellis_MessageDialog(
            "The File Grabber Assistant is still downloading files.  Stop the downloads and "
            "close the window?",
            "Confirmation", QuestionStyle, this) != TRELLIS_IDYES) {
        event->ignore();
        return;
    }
    event->accept();
}
