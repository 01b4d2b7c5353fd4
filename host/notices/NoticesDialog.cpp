/*
 * Provides a notices dialog: a two-column list of names and results, a detail area, and a button
 * row that more widgets can join through m_detailLayout and AddActionButton. Rows are found by
 * name without regard to case, and only the first row appended is selected automatically.
 * Discarding a row selects the row that moves into its place, or the new last row. When the list
 * empties, or the user confirms closing with rows left, RemoveNoticeCount is called for each
 * departing name and DestroyDialog hides the dialog and schedules its deletion.
 */
#include "notices/NoticesDialog.h"

#include "MessageDialog.h"
#include "TextBytes.h"
#include "TrellisButton.h"
#include "TrellisIcons.h"
#include "platform/TextNoCase.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int nameColumnWidth = 256;
// The close warning asks yes or no, with an exclamation icon.
constexpr unsigned int warningFlags = TRELLIS_MB_ICONEXCLAMATION | TRELLIS_MB_YESNO;

} // namespace

// With no parent the dialog is a top-level window of its own.
CNoticesDialog::CNoticesDialog(const char* title, const char* resultColumn, const char* closeWarning,
                               int icon)
    : QDialog(nullptr), m_list(new QTreeWidget(this)), m_detailLayout(new QVBoxLayout),
      m_buttonLayout(new QHBoxLayout),
      m_discardButton(new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_DISCARD_NOTICE),
                                         QStringLiteral("Discard Notice"), this)),
      m_closeButton(
          new CTrellisButton(Trellis_LoadIcon(TRELLIS_BITMAP_CLOSE), QStringLiteral("Close"), this)),
      m_closeWarning(closeWarning)
{
    setWindowTitle(QString::fromLatin1(title));
    setWindowIcon(Trellis_LoadIcon(icon));
    setSizeGripEnabled(true);

    m_list->setObjectName(QStringLiteral("noticesList"));
    m_list->setColumnCount(2);
    m_list->setHeaderLabels({QStringLiteral("Name"), QString::fromLatin1(resultColumn)});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Column 0 keeps its width; column 1 fills what the window's width leaves.
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionsMovable(false);
    m_list->setColumnWidth(0, nameColumnWidth);
    // Discard is enabled exactly while a row is selected, and this is set before
    // OnSelectionChanged runs.
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        m_discardButton->setEnabled(!m_list->selectedItems().isEmpty());
        OnSelectionChanged();
    });

    m_discardButton->setObjectName(QStringLiteral("discardNoticeButton"));
    m_discardButton->setEnabled(false);
    m_discardButton->setAutoDefault(false);
    connect(m_discardButton, &QPushButton::clicked, this, [this] { TakeSelectedRow(); });
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setAutoDefault(false);
    connect(m_closeButton, &QPushButton::clicked, this, &CNoticesDialog::reject);

    // The list takes every change of size; the detail view and the buttons keep their height and
    // stay at the bottom, the action buttons at the left and Close at the right.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(m_detailLayout);
    m_buttonLayout->addWidget(m_discardButton);
    m_buttonLayout->addStretch(1);
    m_buttonLayout->addWidget(m_closeButton);
    layout->addLayout(m_buttonLayout);
}

// A linear scan in which the first case-insensitive match wins; -1 means no row has that name.
int CNoticesDialog::FindRow(const std::string& name) const
{
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (kvr::EqualsNoCase(kvr::ToBytes(m_list->topLevelItem(row)->text(0)), name))
            return row;
    }
    return -1;
}

int CNoticesDialog::GetRowCount() const
{
    return m_list->topLevelItemCount();
}

std::string CNoticesDialog::GetSelectedName() const
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    // Gives an empty string when no row is selected.
    return selected.isEmpty() ? std::string() : kvr::ToBytes(selected.front()->text(0));
}

void CNoticesDialog::ShowNotice(const std::string& name)
{
    // showNormal restores a minimized dialog before it is raised. A name not in the list still
    // brings the dialog forward but leaves the selection as it is.
    showNormal();
    raise();
    activateWindow();
    const int row = FindRow(name);
    if (row >= 0)
        SelectRow(row);
}

int CNoticesDialog::AppendRow(const std::string& name, const std::string& text)
{
    m_list->addTopLevelItem(new QTreeWidgetItem({kvr::ToQString(name), kvr::ToQString(text)}));
    const int row = m_list->topLevelItemCount() - 1;
    // Only the first row is selected on its own, so rows appended later never move the user's
    // selection.
    if (row == 0)
        SelectRow(row);
    return row;
}

void CNoticesDialog::SetRowText(int row, const std::string& text)
{
    // row must be an existing row: for any other index, topLevelItem gives null.
    m_list->topLevelItem(row)->setText(1, kvr::ToQString(text));
}

void CNoticesDialog::SelectRow(int row)
{
    QTreeWidgetItem* item = m_list->topLevelItem(row);
    m_list->setCurrentItem(item);
    item->setSelected(true);
    // Focus and scrolling keep the selected row visible and ready for the keyboard.
    m_list->setFocus();
    m_list->scrollToItem(item);
}

void CNoticesDialog::SelectNextRow()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    // On the last row this changes nothing.
    const int next = m_list->indexOfTopLevelItem(selected.front()) + 1;
    if (next < m_list->topLevelItemCount())
        SelectRow(next);
}

void CNoticesDialog::AddActionButton(CTrellisButton* button)
{
    button->setAutoDefault(false);
    // Before the stretch and Close, the last two items.
    m_buttonLayout->insertWidget(m_buttonLayout->count() - 2, button);
}

std::string CNoticesDialog::TakeSelectedRow()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return {};
    QTreeWidgetItem* item = selected.front();
    const int row = m_list->indexOfTopLevelItem(item);
    std::string name = kvr::ToBytes(item->text(0));
    // The name is read and its count removed before the item is deleted.
    RemoveNoticeCount(name);
    delete item;
    const int rows = m_list->topLevelItemCount();
    // Example: with 3 rows, removing row 2 leaves 2 rows and selects min(2, 1) = 1. Removing row 0
    // selects the new row 0, the row that moved up.
    if (rows == 0)
        DestroyDialog();
    else
        SelectRow(std::min(row, rows - 1));
    return name;
}

void CNoticesDialog::reject()
{
    // DestroyDialog has already scheduled deletion, so a later close does nothing.
    if (m_destroyed)
        return;
    if (m_list->topLevelItemCount() > 0) {
        // Declining leaves the dialog open with every row and count untouched.
        if (Trellis_MessageDialog(m_closeWarning, "Warning", warningFlags, this) != TRELLIS_IDYES)
            return;
        for (int row = 0; row < m_list->topLevelItemCount(); ++row)
            RemoveNoticeCount(kvr::ToBytes(m_list->topLevelItem(row)->text(0)));
    }
    DestroyDialog();
}

void CNoticesDialog::closeEvent(QCloseEvent* event)
{
    // The close box asks like the Close button; the dialog goes only through DestroyDialog.
    event->ignore();
    reject();
}

void CNoticesDialog::DestroyDialog()
{
    // The flag is set first, so a close that arrives before deletion returns at once in reject.
    m_destroyed = true;
    hide();
    deleteLater();
}
