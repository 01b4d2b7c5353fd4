/*
 * A table view over CLinkListModel that turns the selection into row numbers and row commands. It
 * reads the selection as an ascending list of rows, works out which rows to delete and hands them
 * to the model's RemoveRowsAt. It selects ranges or same-type rows through the selection model.
 * The menu itself is left to a handler its owner sets; the view only works out where the menu
 * opens. Sorting is on, but it starts with no indicator, so rows keep the model's order until a
 * header is clicked.
 */
#include "LinkListView.h"

#include "LinkListModel.h"
#include "TrellisGridLines.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

using kvr::filegrabber::DownloadStatus;

namespace {

// Starting widths in pixels. The status column grows past StatusWidth when the widest status text
// needs more room.
constexpr int FileTypeWidth = 200;
constexpr int StatusWidth = 150;
// The widest status the column shows in full.
constexpr const char* WidestStatus = "Downloading 100% (999.9 KB/s)";
// Where the menu opens, from the list's top-left corner, when the keyboard asks for it.
constexpr QPoint KeyboardMenuOffset(8, 8);

} // namespace

CLinkListView::CLinkListView(CLinkListModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setModel(model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    Trellis_ShowGridLines(this);
    setWordWrap(false);
    setTextElideMode(Qt::ElideMiddle);
    verticalHeader()->hide();
    // Every row has the same fixed height: the font's height plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* header = horizontalHeader();
    header->setStretchLastSection(true);
    header->setHighlightSections(false);
    header->resizeSection(CLinkListModel::FileTypeColumn, FileTypeWidth);
    // The status column takes the larger of 150 pixels and the widest status text's width plus 16,
    // measured in this view's font.
    const int widestStatus = fontMetrics().horizontalAdvance(QString::fromLatin1(WidestStatus)) + 16;
    header->resizeSection(CLinkListModel::StatusColumn, std::max(StatusWidth, widestStatus));
    // Rows stay in the order they were found until a header is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on makes the view sort by the indicator's section. With -1 the model's sort
    // returns without moving any row.
    setSortingEnabled(true);
}

std::vector<int> CLinkListView::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.push_back(index.row());
    // selectedRows promises no order, so the rows are sorted here. DeleteSelectedRows takes
    // front() as the smallest row, and DeleteUnselectedRows walks the list in ascending order.
    std::ranges::sort(rows);
    return rows;
}

void CLinkListView::SelectRows(int first, int count)
{
    if (count <= 0)
        return;
    // One range over column 0, with the Rows flag, selects whole rows. first 5 and count 3 select
    // rows 5 to 7, and add them to what is already selected.
    const QItemSelection rows(m_model->index(first, 0), m_model->index(first + count - 1, 0));
    selectionModel()->select(rows, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void CLinkListView::DeleteSelectedRows()
{
    const std::vector<int> rows = GetSelectedRows();
    if (rows.empty())
        return;
    m_model->RemoveRowsAt(rows);
    if (m_model->rowCount() == 0)
        return;
    // The row now at the first deleted position becomes current and alone selected. If rows {8, 9}
    // are deleted from 10 rows, 8 is past the last row 7, so row 7 is chosen.
    const int row = std::min(rows.front(), m_model->rowCount() - 1);
    const QModelIndex current = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(current,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setFocus();
}

void CLinkListView::DeleteUnselectedRows()
{
    const std::vector<int> selected = GetSelectedRows();
    std::vector<int> unselected;
    auto next = selected.begin();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Both sequences ascend, so one walk pairs each row with the next selected row. A row
        // equal to *next is kept and next moves on; any other row is collected for removal.
        if (next != selected.end() && *next == row)
            ++next;
        else
            unselected.push_back(row);
    }
    m_model->RemoveRowsAt(std::move(unselected));
}

void CLinkListView::ClearCompletedRows()
{
    std::vector<int> completed;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->GetStatus(row) == DownloadStatus::Completed)
            completed.push_back(row);
    }
    // The rows are gathered in ascending order; RemoveRowsAt sorts them itself anyway.
    m_model->RemoveRowsAt(std::move(completed));
}

void CLinkListView::SelectSameFileType()
{
    const std::vector<int> selected = GetSelectedRows();
    // Only a single selected row names one file type. With no row or several rows selected, the
    // selection stays as it is.
    if (selected.size() != 1)
        return;
    const std::string fileType = m_model->GetFileType(selected.front());
    QItemSelection same;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // The comparison is exact, letter case included, unlike the model's sort.
        if (m_model->GetFileType(row) == fileType)
            same.select(m_model->index(row, 0), m_model->index(row, 0));
    }
    selectionModel()->select(same, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void CLinkListView::contextMenuEvent(QContextMenuEvent* event)
{
    // Without a handler, the view shows no menu.
    if (!m_contextMenuHandler)
        return;
    const QPoint position =
        event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(KeyboardMenuOffset) : event->globalPos();
    m_contextMenuHandler(position);
    event->accept();
}

void CLinkListView::keyPressEvent(QKeyEvent* event)
{
    // The Delete key is caught before QTableView's own key handling. Every other key, Ctrl+A among
    // them, goes on to the base class.
    if (event->matches(QKeySequence::Delete)) {
        DeleteSelectedRows();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}
