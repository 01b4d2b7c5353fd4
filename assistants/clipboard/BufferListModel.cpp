/*
 * Presents the clipboard history as a two-column table model for the buffer list. FindRows builds
 * m_rows, mapping each list row to a buffer row and a key. Row 0 is always the default buffer; the
 * rest are the user buffers in history order, filtered by m_search when it is not empty. data,
 * BufferRow and Key read only m_rows and the referenced history, so m_rows must be rebuilt through
 * Refresh whenever the history changes.
 */
#include "BufferListModel.h"

#include "ClipboardHistory.h"
#include "TextBytes.h"

#include <QFont>
#include <algorithm>

namespace {

// A preview on one line: line breaks, tabs and other control characters show as blanks.
QString OneLine(QString text)
{
    // Each UTF-16 unit below 0x20, or equal to 0x7F, becomes a blank, so a CR LF pair turns into
    // two blanks.
    for (QChar& character : text) {
        if (character.unicode() < 0x20 || character.unicode() == 0x7F)
            character = QLatin1Char(' ');
    }
    return text;
}

} // namespace

CBufferListModel::CBufferListModel(const CClipboardHistory& history, QObject* parent)
    : QAbstractTableModel(parent), m_history(history)
{
    FindRows();
}

void CBufferListModel::Refresh()
{
    // Rebuilding between beginResetModel and endResetModel tells attached views that any row may
    // have changed, so they drop their indexes and ask again.
    beginResetModel();
    FindRows();
    endResetModel();
}

std::optional<std::size_t> CBufferListModel::BufferRow(int listRow) const
{
    // A negative or too-large row gives nothing, which data turns into an empty QVariant.
    if (listRow < 0 || static_cast<std::size_t>(listRow) >= m_rows.size())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(listRow)].bufferRow;
}

std::optional<std::uint64_t> CBufferListModel::Key(int listRow) const
{
    if (listRow < 0 || static_cast<std::size_t>(listRow) >= m_rows.size())
        return std::nullopt;
    return m_rows[static_cast<std::size_t>(listRow)].key;
}

int CBufferListModel::ListRow(std::uint64_t key) const
{
    // A linear search over m_rows by key; key 0 finds the default buffer at row 0.
    const auto found = std::ranges::find(m_rows, key, &Row::key);
    return found != m_rows.end() ? static_cast<int>(found - m_rows.begin()) : -1;
}

int CBufferListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CBufferListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CBufferListModel::data(const QModelIndex& index, int role) const
{
    const std::optional<std::size_t> row = BufferRow(index.row());
    if (!row)
        return {};
    // The bold font is returned for both columns of row 0, before the role filter below.
    if (role == Qt::FontRole && *row == 0) {
        // The clipboard as it is now stands out from the buffers kept.
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    // Buffer row k above 0 is user buffer k - 1.
    const CCopyholtBuffer& buffer =
        *row == 0 ? m_history.GetDefaultBuffer() : m_history.GetUserBuffer(*row - 1);
    const QString note = kvr::ToQString(buffer.GetNote());
    if (role == Qt::ToolTipRole) {
        if (!note.isEmpty())
            return note;
        // A user buffer without a note has no tool tip; only row 0 falls back to a fixed text.
        return *row == 0 ? QVariant(QStringLiteral("The clipboard as it is now")) : QVariant();
    }
    const CBufferDescription& description = buffer.GetDescription();
    if (index.column() == 0)
        return kvr::ToQString(description.item);
    // Only the content column is flattened to one line and gets the note in parentheses; content
    // "a\tb" with note "x" shows as "a b  (x)".
    QString content = OneLine(kvr::ToQString(description.content));
    if (!note.isEmpty())
        content += QStringLiteral("  (") + note + QLatin1Char(')');
    return content;
}

QVariant CBufferListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == 0 ? QStringLiteral("Item") : QStringLiteral("Content");
}

Qt::ItemFlags CBufferListModel::flags(const QModelIndex& index) const
{
    // Rows are dragged out as the buffers they show.
    return QAbstractTableModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

void CBufferListModel::FindRows()
{
    // Row 0 is the default buffer with key 0, and it is kept whatever the search.
    m_rows.assign(1, {0, 0});
    const auto add = [this](std::size_t index) {
        // bufferRow is the user index plus one, leaving 0 for the default buffer; the key is the
        // history's id, not the position, so it survives reordering.
        m_rows.push_back({index + 1, m_history.GetUserBufferId(index)});
    };
    if (m_search.IsEmpty()) {
        for (std::size_t index = 0; index < m_history.GetUserBufferCount(); ++index)
            add(index);
    } else {
        for (const std::size_t index : MatchingUserBuffers(m_history, m_search))
            add(index);
    }
}
