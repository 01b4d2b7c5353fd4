#pragma once

#include "BufferSearch.h"

#include <QAbstractTableModel>
#include <cstdint>
#include <optional>
#include <vector>

class CClipboardHistory;

/// The rows of the buffer list, columns "Item" and "Content": row 0 the default buffer, then the
/// user buffers that match the search, top first. A view asks only for the rows it shows, so
/// showing a long history again after each change costs no more than showing a short one.
class CBufferListModel : public QAbstractTableModel
{
public:
    explicit CBufferListModel(const CClipboardHistory& history, QObject* parent = nullptr);

    /// The history changed: the rows are found again (the model is reset).
    void Refresh();
    /// Shows only the user buffers that match search, from the next Refresh on.
    void SetSearch(CBufferSearch search) { m_search = std::move(search); }

    /// The buffer row a list row shows (0 the default buffer, k the user buffer k - 1), or nothing
    /// for a row that does not exist.
    std::optional<std::size_t> BufferRow(int listRow) const;
    /// What names a list row's buffer across changes: 0 for the default buffer, the user buffer's
    /// id for the others; nothing for a row that does not exist. It stays right after the history
    /// has changed, until the next Refresh, so a selection can be carried over a change.
    std::optional<std::uint64_t> Key(int listRow) const;
    /// The list row that shows the buffer with that key, or -1 when none does.
    int ListRow(std::uint64_t key) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void FindRows();

    const CClipboardHistory& m_history;
    CBufferSearch m_search;
    struct Row
    {
        std::size_t bufferRow;
        std::uint64_t key;
    };
    std::vector<Row> m_rows;
};
