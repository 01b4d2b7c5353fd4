/*
 * Keeps the clipboard assistant's window in step with its buffers: a search box, the buffer list,
 * a drop zone, the push pin and Help, all passing commands on to CClipboardBuffers. Each change to
 * the buffers calls RebuildList through the callback given at construction, and CBufferListModel
 * turns list rows into buffer rows (0 the default buffer) and stable keys, so the selection
 * survives a refresh. Drag starts and drops come back as registered messages that event() handles.
 * A save copies the buffer, asks for a file, then runs the save on a worker while m_saving refuses
 * closing.
 */
#include "CopyholtDialog.h"

#include "BufferList.h"
#include "BufferListModel.h"
#include "ClipboardBuffers.h"
#include "ContextMenuRules.h"
#include "MessageDialog.h"
#include "MessageNames.h"
#include "SaveChoices.h"
#include "SaveWithProgress.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "TrellisPushPinButton.h"
#include "WindowPlacement.h"
#include "operations/ModalInterfaceCount.h"
#include "platform/DesktopWords.h"
#include "settings/HtmlHelp.h"
#include "settings/Settings.h"

#include <QCloseEvent>
#include <QDrag>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QVBoxLayout>
#include <filesystem>

namespace {

// Passed to SetGUIID and compared in event() with the drop message's lParam, so that only drops on
// the list or the drop zone add a buffer.
constexpr unsigned int listDropTargetId = 7301;
constexpr unsigned int zoneDropTargetId = 7302;
// Passed to Trellis_PlaceWindow together with the stored place.
constexpr QSize firstSize(460, 360);

// Starts from the small bitmap and adds each size of the large one, so that Qt can pick the size
// that fits where the icon is drawn.
QIcon WindowIcon()
{
    QIcon icon = Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_SMALL);
    for (const QSize& size : Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_LARGE).availableSizes())
        icon.addPixmap(Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_LARGE).pixmap(size));
    return icon;
}

// The folder a save dialog opens in: the one stored, or its nearest folder that exists (the user's
// documents may not exist yet, and a file dialog given a missing folder opens in the program's
// working directory instead).
QString ExistingFolder(const std::string& stored)
{
    // With an error_code, is_directory does not throw; a folder it cannot check counts as missing,
    // so the loop climbs past it.
    std::error_code error;
    std::filesystem::path folder(stored);
    // Climbs one folder at a time until one exists or the path has no relative part left;
    // "/home/u/Documents/Clips" with Clips missing gives "/home/u/Documents".
    while (!std::filesystem::is_directory(folder, error) && folder.has_relative_path())
        folder = folder.parent_path();
    return kvr::ToQString(folder.string());
}

void ShowSaveError(const char* text, QWidget* parent)
{
    Trellis_MessageDialog(text, "Error", TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, parent);
}

} // namespace

// m_buffers is declared before m_model, so the history the model is given already exists.
CCopyholtDialog::CCopyholtDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
    : CTrellisAssistantWindow(moduleSlot, hostWindow),
      m_buffers(std::make_unique<CClipboardBuffers>(HistoryLimitsFromSettings(), [this] { RebuildList(); })),
      m_model(std::make_unique<CBufferListModel>(m_buffers->GetHistory())), m_search(new QLineEdit(this)),
      m_list(new CBufferList(m_model.get(), this)), m_dropZone(new QLabel(this)),
      m_stayOnTop(new CTrellisPushPinButton(this))
{
    setWindowTitle(QStringLiteral("Clipboard Assistant"));
    setWindowIcon(WindowIcon());

    m_search->setPlaceholderText(QStringLiteral("Search the buffers"));
    m_search->setAccessibleName(QStringLiteral("Search the buffers"));
    m_search->setClearButtonEnabled(true);

    m_dropZone->setPixmap(Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_DROPZONE).pixmap(32, 32));
    m_dropZone->setAlignment(Qt::AlignCenter);
    m_dropZone->setFrameShape(QFrame::StyledPanel);
    m_dropZone->setFrameShadow(QFrame::Sunken);
    m_dropZone->setFixedSize(48, 40);
    m_dropZone->setToolTip(QStringLiteral("Drop data here to keep it in a new buffer"));
    m_dropZone->setAccessibleName(QStringLiteral("Drop zone"));

    m_stayOnTop->Init();
    m_stayOnTop->setToolTip(QStringLiteral("Keep this window above the other windows"));
    m_stayOnTop->setAccessibleName(QStringLiteral("Stay on top"));
    auto* help =
        new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_HELP), QStringLiteral("&Help"), this);
    // The push pin takes the Help button's height and is 8 pixels wider, so both sit at the same
    // height at the bottom.
    m_stayOnTop->setFixedSize(help->sizeHint().height() + 8, help->sizeHint().height());

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_dropZone);
    bottom->addStretch();
    bottom->addWidget(m_stayOnTop, 0, Qt::AlignBottom);
    bottom->addWidget(help, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addLayout(bottom);

    // Each keystroke replaces the model's search, and RebuildList keeps the selected buffer
    // selected while it still matches.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_model->SetSearch(CBufferSearch(text));
        RebuildList();
    });
    // A list row that is not a buffer gives no value, and the default buffer (row 0) is not copied
    // onto itself.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const std::optional<std::size_t> row = m_model->BufferRow(index.row());
        if (row && *row > 0)
            m_buffers->CopyToClipboard(*row);
    });
    // WidgetShortcut makes Delete fire only while the list has the focus, so Delete in the search
    // box still edits its text.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CCopyholtDialog::FreeSelectedAndMoveSelection);
    // The drag is not started in the handler: the row goes out in a posted message whose wParam
    // event() hands to DragOut.
    m_list->SetBeginDragHandler([this](int row) {
        kvr::PostRegisteredMessage(this, kvr::RegisterMessage(kvr::ClipboardItemListBeginDragMessageName),
                                   static_cast<kvr::MessageWParam>(row));
    });
    m_list->SetContextMenuHandler([this](const QPoint& point) { ShowContextMenu(point); });
    connect(help, &QPushButton::clicked, this, [] { KVR_ShowHtmlHelp(KVR_HELPTOPIC_CLIPBOARD); });
    KVR_AddHelpKey(this, KVR_HELPTOPIC_CLIPBOARD);

    // Both targets notify this window; the ids told apart in event() are set here.
    m_listDropTarget.Register(m_list);
    m_listDropTarget.SetGUIID(listDropTargetId);
    m_listDropTarget.SetNotifyParameters(this, nullptr);
    m_zoneDropTarget.Register(m_dropZone);
    m_zoneDropTarget.SetGUIID(zoneDropTargetId);
    m_zoneDropTarget.SetNotifyParameters(this, nullptr);

    // Set directly because the window is not shown yet; later changes go through SetStayOnTop,
    // which shows the window again.
    m_stayOnTop->SetCheck(KVR_GetRegCopyholtStayOnTop());
    setWindowFlag(Qt::WindowStaysOnTopHint, m_stayOnTop->GetCheck());
    connect(m_stayOnTop, &QAbstractButton::toggled, this, &CCopyholtDialog::SetStayOnTop);
    Trellis_PlaceWindow(this, KVR_GetRegCopyholtPosition(), firstSize);

    // Started last, once the model and the list that the change callback touches exist.
    m_buffers->Start();
    RebuildList();
    m_list->setFocus();
}

CCopyholtDialog::~CCopyholtDialog()
{
    // Stored first, while the push pin and the window still exist.
    KVR_SetRegCopyholtStayOnTop(m_stayOnTop->GetCheck());
    KVR_SetRegCopyholtPosition(Trellis_GetWindowRectToStore(this));
    // The model refers to the buffers' history, so it goes before the buffers.
    m_model.reset();
    m_buffers.reset();
    m_listDropTarget.Revoke();
    m_zoneDropTarget.Revoke();
}

bool CCopyholtDialog::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    // Registered message types are looked up on each event and compared with the event's type.
    if (type == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
        RebuildList();
        return true;
    }
    if (type == kvr::RegisterMessage(kvr::ItemDroppedMessageName)) {
        // The drop target's id arrives in lParam.
        const auto identifier = static_cast<const kvr::RegisteredMessageEvent*>(event)->lParam();
        if (identifier == listDropTargetId || identifier == zoneDropTargetId) {
            // A drop whose data could not be read gives null and adds nothing; the message counts
            // as handled either way.
            if (std::unique_ptr<TWLEXT_CLIPBOARDCONTENT> content = CTrellisOleDropTarget::GetDropData(event))
                m_buffers->AddDropped(std::move(*content));
        }
        return true;
    }
    if (type == kvr::RegisterMessage(kvr::ClipboardItemListBeginDragMessageName)) {
        DragOut(static_cast<int>(static_cast<const kvr::RegisteredMessageEvent*>(event)->wParam()));
        return true;
    }
    // Every other event goes to the base handler.
    return QWidget::event(event);
}

void CCopyholtDialog::closeEvent(QCloseEvent* event)
{
    // m_saving is only true across SaveBufferWithProgress, whose event loop can deliver a close
    // while the save runs.
    if (m_saving)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void CCopyholtDialog::RebuildList()
{
    // The selected row's key is taken before Refresh, since rows move; a buffer at list row 3 that
    // has a new buffer added before it is found again at row 4.
    const std::optional<std::uint64_t> selected = m_model->Key(SelectedListRow());
    m_model->Refresh();
    // A row outside 0 to rowCount() - 1, or none at all, clears the selection.
    SelectListRow(selected ? m_model->ListRow(*selected) : -1);
}

int CCopyholtDialog::SelectedListRow() const
{
    const QModelIndex current = m_list->currentIndex();
    // The current index counts only while its row is also selected.
    return current.isValid() && m_list->selectionModel()->isRowSelected(current.row()) ? current.row() : -1;
}

std::optional<std::size_t> CCopyholtDialog::SelectedBufferRow() const
{
    return m_model->BufferRow(SelectedListRow());
}

void CCopyholtDialog::SelectListRow(int listRow)
{
    // Out of range or -1 clears both the selection and the current row.
    if (listRow < 0 || listRow >= m_model->rowCount()) {
        m_list->selectionModel()->clear();
        return;
    }
    // Makes the row current and selects it whole, which is the state SelectedListRow checks for.
    m_list->selectionModel()->setCurrentIndex(
        m_model->index(listRow, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CCopyholtDialog::ShowContextMenu(const QPoint& point)
{
    const std::optional<std::size_t> row = SelectedBufferRow();
    // With no selection the buffer is null, and row == 0u is false when row holds no value.
    const CContextMenuState state = ContextMenuStateFor(row ? m_buffers->GetBuffer(*row) : nullptr, row == 0u,
                                                        KVR_GetRegCopyholtAddNewBuffersAutomatically());
    QMenu menu(QStringLiteral("Clipboard List"), this);
    // Creates an action, connects it and returns it, so that callers can enable or check it.
    const auto add = [this, &menu](int bitmap, const QString& text, auto command) {
        QAction* action = menu.addAction(Trellis_LoadIcon(bitmap), text);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    QAction* copy = add(TRELLIS_BITMAP_COPYHOLT_COPY, QStringLiteral("Copy To Default Buffer"),
                        [this] { CopySelected(); });
    copy->setEnabled(state.copyEnabled);
    menu.setDefaultAction(copy);
    menu.addSeparator();
    add(TRELLIS_BITMAP_COPYHOLT_FREE, QStringLiteral("Free Buffer"), [this] {
        FreeSelected();
    })->setEnabled(state.freeEnabled);
    add(TRELLIS_BITMAP_COPYHOLT_FREE, QStringLiteral("Free All Buffers"), [this] { FreeAll(); });
    menu.addSeparator();
    // Toggles the stored setting from its stored value, not from the action's checked state.
    QAction* addAutomatically = add(0, QStringLiteral("Add New Buffers Automatically"), [] {
        KVR_SetRegCopyholtAddNewBuffersAutomatically(!KVR_GetRegCopyholtAddNewBuffersAutomatically());
    });
    addAutomatically->setCheckable(true);
    addAutomatically->setChecked(state.addAutomaticallyChecked);
    // Save items are added in the order of SaveChoices, only those the state allows for the
    // selected buffer.
    if (state.HasSaveItems()) {
        menu.addSeparator();
        for (const CSaveChoice& choice : SaveChoices()) {
            if (state.HasSaveItem(choice.kind)) {
                add(TRELLIS_BITMAP_COPYHOLT_SAVE, QString::fromUtf8(choice.menuText),
                    [this, kind = choice.kind] { SaveSelected(kind); });
            }
        }
    }
    // Blocks until the menu closes; a chosen action's slot runs before it returns.
    menu.exec(m_list->viewport()->mapToGlobal(point));
}

void CCopyholtDialog::CopySelected()
{
    if (const std::optional<std::size_t> row = SelectedBufferRow())
        m_buffers->CopyToClipboard(*row);
}

void CCopyholtDialog::FreeSelected()
{
    if (const std::optional<std::size_t> row = SelectedBufferRow())
        m_buffers->Free(*row);
}

void CCopyholtDialog::FreeSelectedAndMoveSelection()
{
    // With nothing selected there is nothing to free, and the selection is left as it is.
    const int listRow = SelectedListRow();
    if (listRow < 0)
        return;
    FreeSelected();
    // With five rows, freeing row 2 leaves row 2 selected (the next buffer), and freeing row 4
    // selects row 3; an emptied list gives -1, which clears the selection.
    SelectListRow(std::min(listRow, m_model->rowCount() - 1));
}

void CCopyholtDialog::FreeAll()
{
    m_buffers->FreeAll();
}

void CCopyholtDialog::SaveSelected(COPYHOLT_SAVEKIND kind)
{
    const std::optional<std::size_t> row = SelectedBufferRow();
    if (!row)
        return;
    // The buffer may leave the list while the dialogs are open; its data stays with this copy.
    const CCopyholtBuffer buffer = *m_buffers->GetBuffer(*row);
    // The dialog's title is the menu text; its file types come from the choice's filter.
    const CSaveChoice& choice = SaveChoiceFor(kind);
    QFileDialog dialog(this, QString::fromUtf8(choice.menuText));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(kvr::DesktopWords(choice.filter)));
    dialog.setDefaultSuffix(QString::fromUtf8(choice.defaultExtension));
    dialog.setDirectory(ExistingFolder(KVR_GetRegCopyholtLastSaveDir()));
    // Choosing "PNG (*.png)" makes a name typed without an extension end in .png; "All Files
    // (*.*)" gives no extension, so the choice's default comes back.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &choice](const QString& filter) {
        const QString extension = NameFilterExtension(filter);
        dialog.setDefaultSuffix(extension.isEmpty() ? QString::fromUtf8(choice.defaultExtension) : extension);
    });

    // Paired with KVR_RemoveModalInterfaceCount below, on every path, including cancel.
    KVR_AddModalInterfaceCount();
    // An accepted dialog with no file selected is treated as cancelled.
    const bool accepted = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    COPYHOLT_SAVERESULT result = COPYHOLT_SAVERESULT::CANCELLED;
    if (accepted) {
        const QString file = dialog.selectedFiles().constFirst();
        // The folder is stored before the save runs, so it is kept even if the save fails.
        KVR_SetRegCopyholtLastSaveDir(kvr::ToBytes(dialog.directory().absolutePath()));
        m_saving = true;
        result = SaveBufferWithProgress(buffer, kind, kvr::ToBytes(file), this);
        m_saving = false;
    }
    KVR_RemoveModalInterfaceCount();

    // Only UNSUPPORTED and FAILED show a message; a cancel and every other result pass in silence.
    if (result == COPYHOLT_SAVERESULT::UNSUPPORTED)
        ShowSaveError("The file could not be saved.  The clipboard format is probably not supported.", this);
    else if (result == COPYHOLT_SAVERESULT::FAILED)
        ShowSaveError("The file could not be saved", this);
}

void CCopyholtDialog::DragOut(int listRow)
{
    const std::optional<std::size_t> row = m_model->BufferRow(listRow);
    const CCopyholtBuffer* buffer = row ? m_buffers->GetBuffer(*row) : nullptr;
    // Only a buffer with content can be dragged; empty, preview-only and secret buffers give no
    // drag.
    if (buffer == nullptr || !buffer->HasContent())
        return;
    QDrag drag(m_list);
    // The drag takes over the mime data released here.
    drag.setMimeData(Trellis_MakeMimeData(buffer->GetContent()).release());
    drag.setPixmap(Trellis_LoadIcon(TRELLIS_BITMAP_COPYHOLT_COPY).pixmap(32, 32));
    // Blocks until the drop ends, offering only a copy.
    drag.exec(Qt::CopyAction);
}

void CCopyholtDialog::SetStayOnTop(bool stayOnTop)
{
    // Read before the flags change, so that only a window that was showing is shown again.
    const bool visible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    // Changing a window's flags hides it.
    if (visible)
        show();
}
