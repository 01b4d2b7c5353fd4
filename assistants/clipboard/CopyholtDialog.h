#pragma once

#include "BufferSaving.h"
#include "BufferSearch.h"
#include "TrellisOleDropTarget.h"

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct KVR_MODULESLOT;
class CBufferList;
class CClipboardBuffers;
class CTrellisPushPinButton;
class QLabel;
class QLineEdit;

/// The clipboard assistant's window ("Clipboard Assistant"): the list of buffers (row 0 the
/// default buffer, then the user buffers), a search box that filters the user buffers as the user
/// types, a drop zone, the push pin and Help. The buffers themselves are CClipboardBuffers; the
/// window shows them and passes the user's commands on: the context menu, a double click (copy
/// back), Delete (free), dragging a buffer out and dropping data in.
///
/// The window deletes itself when closed. Its destruction stores the push pin and the window's
/// place, stops reading the clipboard, and asks the host to free the library
/// ("Kelvora_UnloadDLL" with the module slot it was shown for). Escape does not close it.
class CCopyholtDialog : public QWidget
{
public:
    CCopyholtDialog(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CCopyholtDialog() override;
    CCopyholtDialog(const CCopyholtDialog&) = delete;
    CCopyholtDialog& operator=(const CCopyholtDialog&) = delete;

protected:
    bool event(QEvent* event) override;
    /// Refused while a save runs: the save's wait serves the window's events, and the window (and
    /// with it the library) must outlive it.
    void closeEvent(QCloseEvent* event) override;

private:
    void RebuildList();
    /// The buffer row (0 the default buffer) of a list row.
    std::optional<std::size_t> BufferRow(int listRow) const;
    std::optional<std::size_t> SelectedBufferRow() const;
    /// What stays selected over a rebuild: 0 for the default buffer, else the user buffer's id.
    std::optional<std::uint64_t> SelectedKey() const;

    void ShowContextMenu(const QPoint& point);
    void CopySelected();
    void FreeSelected();
    /// Delete in the list: frees the selected row, then selects the same row, or the one before
    /// it when the freed row was the last.
    void FreeSelectedAndMoveSelection();
    void FreeAll();
    void SaveSelected(COPYHOLT_SAVEKIND kind);
    void DragOut(int listRow);
    void SetStayOnTop(bool stayOnTop);

    KVR_MODULESLOT* m_moduleSlot;
    QPointer<QWidget> m_hostWindow;
    QLineEdit* m_search;
    CBufferList* m_list;
    QLabel* m_dropZone;
    CTrellisPushPinButton* m_stayOnTop;
    CTrellisOleDropTarget m_listDropTarget;
    CTrellisOleDropTarget m_zoneDropTarget;
    CBufferSearch m_query;
    /// The buffer row each list row shows.
    std::vector<std::size_t> m_rows;
    bool m_saving = false;
    std::unique_ptr<CClipboardBuffers> m_buffers;
};
