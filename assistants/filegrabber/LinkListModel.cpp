/*
 * Holds the list's rows in a vector, and in m_rowOf a map from each URL's UrlIdentity to its row.
 * AddUrls uses that map to skip URLs already held, and SetStatus uses it to find a row without a
 * search. Each row's display strings are built once, when the row is added or its status changes,
 * so data only hands them out. Removal and sorting both rebuild m_rowOf once the rows have moved.
 * Every change is wrapped in Qt's insert, remove or layout signals, so attached views and
 * persistent indexes stay in step.
 */
#include "LinkListModel.h"

#include "FileTypes.h"
#include "TextBytes.h"
#include "UrlResolution.h"
#include "platform/TextNoCase.h"

#include <algorithm>
#include <numeric>

using namespace kvr::filegrabber;

CLinkListModel::CLinkListModel(QObject* parent) : QAbstractTableModel(parent) {}

int CLinkListModel::AddUrls(const std::vector<std::string>& urls)
{
    std::vector<Row> added;
    for (const std::string& url : urls) {
        // The row a new URL will take also counts the rows already gathered in added. With 3 rows
        // listed and 2 new URLs accepted before it, it gets row 5.
        const int row = static_cast<int>(m_rows.size() + added.size());
        // The identity goes into the index at once, so a URL repeated within urls itself is
        // dropped as well. A URL already listed keeps its row and adds nothing.
        if (!m_rowOf.try_emplace(UrlIdentity(url), row).second)
            continue;
        Row& entry = added.emplace_back();
        entry.url = url;
        entry.fileType = FileTypeOf(url);
        entry.urlText = kvr::ToQString(url);
        entry.fileTypeText = kvr::ToQString(entry.fileType);
        entry.statusText = QString::fromLatin1(StatusText(entry.status));
    }
    if (added.empty())
        return 0;
    const int first = static_cast<int>(m_rows.size());
    // Qt is told of the range, first to first + count - 1, before the rows are moved in, as
    // beginInsertRows requires.
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(added.size()) - 1);
    std::move(added.begin(), added.end(), std::back_inserter(m_rows));
    endInsertRows();
    return static_cast<int>(added.size());
}

void CLinkListModel::RemoveRowsAt(std::vector<int> rows)
{
    // From the last row up, one contiguous block at a time.
    std::ranges::sort(rows, std::greater<>());
    for (std::size_t at = 0; at < rows.size();) {
        std::size_t end = at + 1;
        // A block grows while each next row is one less than the one before. Rows {2, 3, 4, 7}
        // sort to {7, 4, 3, 2}: first block 7 alone, then a block with first 2 and last 4. Working
        // downward means an erase never moves the rows still to remove.
        while (end < rows.size() && rows[end] == rows[end - 1] - 1)
            ++end;
        const int first = rows[end - 1];
        const int last = rows[at];
        beginRemoveRows(QModelIndex(), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        at = end;
    }
    // Each erase shifted every row after its block, so the index is rebuilt from the remaining
    // rows once all blocks are gone.
    RebuildIndex();
}

std::vector<std::string> CLinkListModel::GetUrls() const
{
    std::vector<std::string> urls;
    urls.reserve(m_rows.size());
    for (const Row& row : m_rows)
        urls.push_back(row.url);
    return urls;
}

bool CLinkListModel::SetStatus(const std::string& url, DownloadStatus status,
                               const DownloadProgress& progress)
{
    const auto found = m_rowOf.find(UrlIdentity(url));
    if (found == m_rowOf.end())
        return false;
    // The stored row is the row's current position, because every removal and sort rebuilds the
    // index.
    Row& row = m_rows[static_cast<std::size_t>(found->second)];
    row.status = status;
    row.statusText = kvr::ToQString(StatusColumnText(status, progress));
    // Only the status cell changed, so only that cell is reported to the views.
    const QModelIndex cell = index(found->second, StatusColumn);
    Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
    return true;
}

int CLinkListModel::rowCount(const QModelIndex& parent) const
{
    // Only the invisible root has rows; no row has children, as a flat table requires.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CLinkListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CLinkListModel::data(const QModelIndex& index, int role) const
{
    // Tooltips get the same text as the cell.
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    const Row& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case FileTypeColumn:
        return row.fileTypeText;
    case StatusColumn:
        return row.statusText;
    case UrlColumn:
        return row.urlText;
    default:
        return {};
    }
}

QVariant CLinkListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // A first click on any column sorts it ascending.
    if (role == Qt::InitialSortOrderRole)
        return static_cast<int>(Qt::AscendingOrder);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case FileTypeColumn:
        return QStringLiteral("File Type");
    case StatusColumn:
        return QStringLiteral("Status");
    case UrlColumn:
        return QStringLiteral("URL");
    default:
        return {};
    }
}

void CLinkListModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        return;
    // -1, 0 or 1 as a sorts before, with or after b, letter case ignored.
    const auto compareNoCase = [](std::string_view a, std::string_view b) {
        return kvr::LessNoCase(a, b) ? -1 : kvr::LessNoCase(b, a) ? 1 : 0;
    };
    const auto compare = [&](const Row& a, const Row& b) {
        int result = 0;
        // File type and status are compared first, with the URL breaking ties. For the URL column
        // result stays 0, so URLs alone decide. Status compares the plain status name, not the
        // shown text with progress, so two Downloading rows at different percentages tie and fall
        // back to their URLs.
        if (column == FileTypeColumn)
            result = compareNoCase(a.fileType, b.fileType);
        else if (column == StatusColumn)
            result = compareNoCase(StatusText(a.status), StatusText(b.status));
        return result != 0 ? result : compareNoCase(a.url, b.url);
    };
    // An index permutation is sorted instead of the rows themselves. That keeps each new
    // position's old row known, which the remapping of persistent indexes below needs.
    std::vector<int> sortedRows(m_rows.size());
    std::iota(sortedRows.begin(), sortedRows.end(), 0);
    std::ranges::stable_sort(sortedRows, [&](int a, int b) {
        const int result = compare(m_rows[static_cast<std::size_t>(a)], m_rows[static_cast<std::size_t>(b)]);
        // Descending order flips the comparison rather than reversing the result, so rows equal in
        // every key still keep their current order.
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });

    // Views must hear layoutAboutToBeChanged before any row moves. Persistent indexes are remapped
    // before layoutChanged is sent.
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(m_rows.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (std::size_t newRow = 0; newRow < sortedRows.size(); ++newRow) {
        // newRowOf maps an old row to its new one. With sortedRows {2, 0, 1}, old row 2 goes to 0,
        // row 0 to 1 and row 1 to 2.
        newRowOf[static_cast<std::size_t>(sortedRows[newRow])] = static_cast<int>(newRow);
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(sortedRows[newRow])]));
    }
    m_rows = std::move(sorted);
    // The persistent indexes are read after m_rows has changed, but only their row and column
    // numbers are used, and the old row is mapped through newRowOf.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    changePersistentIndexList(before, after);
    // m_rowOf still holds the old positions at this point and is rebuilt from the new order.
    RebuildIndex();
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void CLinkListModel::RebuildIndex()
{
    // emplace keeps the first row of an identity. AddUrls admits each identity only once, so no
    // two rows compete for one key.
    m_rowOf.clear();
    m_rowOf.reserve(m_rows.size());
    for (std::size_t row = 0; row < m_rows.size(); ++row)
        m_rowOf.emplace(UrlIdentity(m_rows[row].url), static_cast<int>(row));
}
