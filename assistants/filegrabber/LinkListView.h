#pragma once

#include <QTableView>
#include <functional>
#include <vector>

class CLinkListModel;

/// The file grabber's list: one row per link with its "File Type", "Status" and "URL", full-row
/// and extended selection, grid lines, sorted by a click on a column header (a second click on the
/// same column turns the order round; the selection stays on its rows), and the row commands of the
/// list's menu (Delete and Ctrl+A work from the keyboard too).
class CLinkListView : public QTableView
{
public:
    CLinkListView(CLinkListModel* model, QWidget* parent);

    /// Called for the list's menu, with the point to open it at: the click's point, or 8 pixels in
    /// from the list's top-left corner when the menu key asked for it.
    void SetContextMenuHandler(std::function<void(const QPoint& globalPosition)> handler)
    {
        m_contextMenuHandler = std::move(handler);
    }

    /// The selected rows, in list order.
    std::vector<int> GetSelectedRows() const;
    /// Adds count rows from first on to the selection.
    void SelectRows(int first, int count);

    /// Deletes the selected rows, then selects and focuses the row now standing where the first of
    /// them stood (the last row when they were the last ones).
    void DeleteSelectedRows();
    /// Deletes every row that is not selected.
    void DeleteUnselectedRows();
    /// Deletes the rows whose download has completed.
    void ClearCompletedRows();
    /// Selects the rows whose "File Type" is the selected row's, and no other.
    void SelectSameFileType();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    /// The Delete key deletes the selected rows.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CLinkListModel* m_model;
    std::function<void(const QPoint&)> m_contextMenuHandler;
};
