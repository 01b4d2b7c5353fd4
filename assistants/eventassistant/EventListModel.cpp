/*
 * Serves a flat table of event rows in five columns, from the check box to the category, whose
 * texts the caller prepares as bytes in EventListRow. SetRows replaces the whole list. The
 * check-box cell is the only editable one: a user toggle goes through setData, updates the row,
 * and emits activeToggled with the row number for the owner to act on.
 */
#include "EventListModel.h"

#include "TextBytes.h"

#include <array>

namespace {

constexpr std::array<const char*, kvr::EVENTLIST_COLUMN_COUNT> columnTitles{" ", "Name", "Date", "Time",
                                                                            "Category"};

} // namespace

void CEventListModel::SetRows(std::vector<kvr::EventListRow> rows)
{
    const int oldCount = static_cast<int>(m_rows.size());
    const int newCount = static_cast<int>(rows.size());
    // The count is changed first with remove or insert notifications so views see the new size,
    // then every row is reported changed, since any may now hold another event. Example: going
    // from 5 rows to 3 removes rows 3–4, then refreshes rows 0–2.
    if (newCount < oldCount) {
        beginRemoveRows({}, newCount, oldCount - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    } else if (newCount > oldCount) {
        beginInsertRows({}, oldCount, newCount - 1);
        m_rows.resize(rows.size());
        endInsertRows();
    }
    m_rows = std::move(rows);
    // An empty new list emits nothing more, as index(-1, …) would be invalid.
    if (newCount > 0)
        Q_EMIT dataChanged(index(0, 0), index(newCount - 1, kvr::EVENTLIST_COLUMN_COUNT - 1));
}

void CEventListModel::SetRowActive(int row, bool active)
{
    if (row < 0 || row >= rowCount())
        return;
    m_rows[static_cast<std::size_t>(row)].active = active;
    const QModelIndex box = index(row, kvr::EVENTLIST_COLUMN_ACTIVE);
    // Only the check-state role of that one cell is reported, so views do not re-read the row's
    // texts.
    Q_EMIT dataChanged(box, box, {Qt::CheckStateRole});
}

int CEventListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CEventListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kvr::EVENTLIST_COLUMN_COUNT;
}

QVariant CEventListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const kvr::EventListRow& row = m_rows[static_cast<std::size_t>(index.row())];
    if (role == Qt::CheckStateRole && index.column() == kvr::EVENTLIST_COLUMN_ACTIVE)
        // As a number: a variant of the enumeration would register a meta type from this library.
        return static_cast<int>(row.active ? Qt::Checked : Qt::Unchecked);
    // Tool-tips show the same text as the cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Texts are made for the rows on screen only, so a long list fills quickly.
    switch (index.column()) {
    case kvr::EVENTLIST_COLUMN_NAME:
        return kvr::ToQString(row.name);
    case kvr::EVENTLIST_COLUMN_DATE:
        return kvr::ToQString(row.date);
    case kvr::EVENTLIST_COLUMN_TIME:
        return kvr::ToQString(row.time);
    case kvr::EVENTLIST_COLUMN_CATEGORY:
        return kvr::ToQString(row.category);
    default:
        return {};
    }
}

bool CEventListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != kvr::EVENTLIST_COLUMN_ACTIVE || !index.isValid() ||
        index.row() >= rowCount())
        return false;
    // The value is read as an int to match data's encoding: 2 (Qt::Checked) turns the box on, and
    // any other value turns it off.
    SetRowActive(index.row(), value.toInt() == Qt::Checked);
    Q_EMIT activeToggled(index.row());
    return true;
}

Qt::ItemFlags CEventListModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == kvr::EVENTLIST_COLUMN_ACTIVE)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant CEventListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= kvr::EVENTLIST_COLUMN_COUNT)
        return {};
    return QString::fromLatin1(columnTitles[static_cast<std::size_t>(section)]);
}
