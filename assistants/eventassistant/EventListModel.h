#pragma once

#include "EventListRows.h"

#include <QAbstractTableModel>
#include <vector>

/// The rows of an event list for a view: the active flag as a check box in the blank column, then
/// name, date, time and category. A refill replaces the rows in place (rows are added or removed
/// at the end only), so the view keeps its scroll position. Checking or unchecking a box changes
/// only the row and tells activeToggled; the window decides what the event does.
class CEventListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    /// Replaces the rows.
    void SetRows(std::vector<kvr::EventListRow> rows);
    const std::vector<kvr::EventListRow>& GetRows() const { return m_rows; }
    /// Sets a row's check box without telling activeToggled (putting a refused change back).
    void SetRowActive(int row, bool active);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    /// The user checked or unchecked the box of row.
    void activeToggled(int row);

private:
    std::vector<kvr::EventListRow> m_rows;
};
