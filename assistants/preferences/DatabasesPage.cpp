/*
 * Lists the database files of each kind and acts on them through one CDatabaseFileOperations per
 * kind, picked by the kind box's index. ShowFiles rebuilds the list, marks the file in use in
 * bold, selects a given file and refreshes the buttons. Each successful action ends with
 * ShowFiles, which selects the file that action produced. UpdateButtons keeps Use and Delete off
 * for the file in use, and keeps every file button except New off when nothing is selected.
 */
#include "DatabasesPage.h"

#include "PreferencesLayout.h"
#include "StringPromptDialog.h"
#include "TextBytes.h"
#include "TrellisGroupBox.h"
#include "operations/ModalInterfaceCount.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CDatabasesPage::CDatabasesPage(std::function<void()> filesChanged, QWidget* parent)
    : QWidget(parent), m_kind(new QComboBox(this)), m_files(new QListWidget(this)), m_folder(nullptr),
      m_use(MakeButton(QStringLiteral("&Use"), "use", this)),
      m_new(MakeButton(QStringLiteral("&New..."), "new", this)),
      m_copy(MakeButton(QStringLiteral("&Copy..."), "copy", this)),
      m_rename(MakeButton(QStringLiteral("&Rename..."), "rename", this)),
      m_delete(MakeButton(QStringLiteral("&Delete"), "delete", this))
{
    // Operations are added in the same order as the combo items, so combo index i selects
    // m_operations[i]; each one gets a copy of filesChanged and this page as its message parent.
    for (const KVR_DATABASEKIND& kind : KVR_GetDatabaseKinds()) {
        m_operations.emplace_back(kind, this, filesChanged);
        m_kind->addItem(QString::fromUtf8(kind.title) + QStringLiteral(" events"));
    }
    m_kind->setObjectName(QStringLiteral("databaseKind"));
    m_files->setObjectName(QStringLiteral("databaseFiles"));
    m_use->setToolTip(QStringLiteral("Keep the events of this kind in the selected file"));

    QGroupBox* files = Trellis_MakeGroupBox(QStringLiteral("Database Files"), this);
    auto* kindLabel = new QLabel(QStringLiteral("&Events:"), files);
    kindLabel->setBuddy(m_kind);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(kindLabel);
    kindRow->addWidget(m_kind, 1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : {m_use, m_new, m_copy, m_rename, m_delete})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(m_files, 1);
    listRow->addLayout(buttons);
    m_folder = KVR_MakePreferencesNote({}, files);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Assumes the group box's layout is a QVBoxLayout, because addLayout is not a member of the
    // base QLayout.
    auto* groupLayout = static_cast<QVBoxLayout*>(files->layout());
    groupLayout->addLayout(kindRow);
    groupLayout->addLayout(listRow, 1);
    groupLayout->addWidget(m_folder);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(files);

    // The index argument is dropped, so a kind change selects that kind's file in use.
    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] { ShowFiles(); });
    connect(m_files, &QListWidget::currentRowChanged, this, &CDatabasesPage::UpdateButtons);
    connect(m_files, &QListWidget::itemActivated, this, &CDatabasesPage::OnUse);
    connect(m_use, &QPushButton::clicked, this, &CDatabasesPage::OnUse);
    connect(m_new, &QPushButton::clicked, this, &CDatabasesPage::OnNew);
    connect(m_copy, &QPushButton::clicked, this, &CDatabasesPage::OnCopy);
    connect(m_rename, &QPushButton::clicked, this, &CDatabasesPage::OnRename);
    connect(m_delete, &QPushButton::clicked, this, &CDatabasesPage::OnDelete);
    ShowFiles();
}

CDatabaseFileOperations& CDatabasesPage::Operations()
{
    // currentIndex is -1 when the box has no current item; clamping it to 0 keeps the vector index
    // in range.
    return m_operations[static_cast<std::size_t>(std::max(m_kind->currentIndex(), 0))];
}

std::string CDatabasesPage::SelectedFile() const
{
    const QListWidgetItem* item = m_files->currentItem();
    // The name comes from the item data rather than the text, because the in-use row's text
    // carries the "(in use)" suffix.
    return item != nullptr ? item->data(Qt::UserRole).toByteArray().toStdString() : std::string();
}

void CDatabasesPage::ShowFiles(const std::string& select)
{
    CDatabaseFileOperations& operations = Operations();
    const std::string inUse = operations.GetFileInUse();
    // For example, after a copy to b.kvrreminder that file is selected; after a kind change or a
    // delete, select is empty and the file in use is selected instead.
    const std::string selected = select.empty() ? inUse : select;
    // Signals are blocked so that clearing and refilling do not fire currentRowChanged at each
    // step; UpdateButtons runs once at the end instead.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    for (const std::string& file : operations.ListFiles()) {
        auto* item = new QListWidgetItem(kvr::ToQString(file), m_files);
        item->setData(Qt::UserRole, QByteArray::fromStdString(file));
        if (file == inUse) {
            item->setText(item->text() + QStringLiteral("   (in use)"));
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
        // If no listed file matches, no row is current, so only New stays enabled.
        if (file == selected)
            m_files->setCurrentItem(item);
    }
    m_folder->setText(QStringLiteral("The %1 database files are kept in %2.")
                          .arg(QString::fromUtf8(operations.GetKind().title),
                               kvr::ToQString(operations.GetKind().directory())));
    UpdateButtons();
}

void CDatabasesPage::UpdateButtons()
{
    const std::string selected = SelectedFile();
    const bool inUse = !selected.empty() && selected == Operations().GetFileInUse();
    m_use->setEnabled(!selected.empty() && !inUse);
    m_copy->setEnabled(!selected.empty());
    m_rename->setEnabled(!selected.empty());
    m_delete->setEnabled(!selected.empty() && !inUse);
}

std::optional<std::string> CDatabasesPage::AskName(const std::string& title, const std::string& proposal)
{
    // The modal interface count is raised only for the span of exec and is lowered on accept and
    // cancel alike.
    CTrellisStringPromptDialog prompt(title, window());
    prompt.SetText(proposal);
    KVR_AddModalInterfaceCount();
    const bool accepted = prompt.exec() == QDialog::Accepted;
    KVR_RemoveModalInterfaceCount();
    if (!accepted)
        return std::nullopt;
    // The name is trimmed through QString and converted back to bytes; an all-blank name becomes
    // an empty string, which is still returned rather than none.
    return kvr::ToBytes(kvr::ToQString(prompt.GetText()).trimmed());
}

void CDatabasesPage::OnUse()
{
    const std::string file = SelectedFile();
    // Use reports its own failures, and the list is rebuilt only after a success.
    if (!file.empty() && Operations().Use(file))
        ShowFiles(file);
}

void CDatabasesPage::OnNew()
{
    const std::string title = "New " + std::string(Operations().GetKind().title) + " Database";
    const std::optional<std::string> name = AskName(title, {});
    if (!name)
        return;
    if (const std::optional<std::string> fileName = Operations().Create(*name))
        ShowFiles(*fileName);
}

void CDatabasesPage::OnCopy()
{
    const std::string source = SelectedFile();
    // The proposal already carries the extension, for example "Copy of a.kvrreminder".
    const std::optional<std::string> name = AskName("Copy " + source, "Copy of " + source);
    if (!name)
        return;
    if (const std::optional<std::string> fileName = Operations().Copy(source, *name))
        ShowFiles(*fileName);
}

void CDatabasesPage::OnRename()
{
    const std::string source = SelectedFile();
    const std::optional<std::string> name = AskName("Rename " + source, source);
    if (!name)
        return;
    if (const std::optional<std::string> fileName = Operations().Rename(source, *name))
        ShowFiles(*fileName);
}

void CDatabasesPage::OnDelete()
{
    // Delete does its own confirming; afterwards the list selects the file in use again.
    if (Operations().Delete(SelectedFile()))
        ShowFiles();
}
