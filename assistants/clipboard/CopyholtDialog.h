#pragma once

#include "BufferSaving.h"
#include "TrellisAssistantWindow.h"
#include "TrellisOleDropTarget.h"

#include <cstdint>
#include <memory>
#include <optional>

class CBufferList;
class CBufferListModel;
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
/// The window deletes itself when closed; its destruction stores the push pin and the window's
/// place and stops reading the clipboard before the base asks the host to free the library.
/// Escape does not close it.
class CCopyholtDialog : public CTrellisAssistantWindow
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
    /// Shows the buffers again; the selected buffer stays selected while it is listed.
    void RebuildList();
    /// The list row selected, or -1.
    int SelectedListRow() const;
    /// The buffer row (0 the default buffer) of the selected list row.
    std::optional<std::size_t> SelectedBufferRow() const;
    void SelectListRow(int listRow);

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

    std::unique_ptr<CClipboardBuffers> m_buffers;
    /// The list's rows; it shows the buffers' history, so it goes first.
    std::unique_ptr<CBufferListModel> m_model;
    QLineEdit* m_search;
    CBufferList* m_list;
    QLabel* m_dropZone;
    CTrellisPushPinButton* m_stayOnTop;
    CTrellisOleDropTarget m_listDropTarget;
    CTrellisOleDropTarget m_zoneDropTarget;
    bool m_saving = false;
};
