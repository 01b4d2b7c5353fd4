#pragma once

#include "DatabaseFileOperations.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

/// The event database files of each kind: which one is in use, and files to create, copy, rename
/// and delete. Each change is reported, so that the host reloads the databases.
class CDatabasesPage : public QWidget
{
public:
    CDatabasesPage(std::function<void()> filesChanged, QWidget* parent = nullptr);

private:
    CDatabaseFileOperations& Operations();
    /// The file name of the selected row, or an empty text.
    std::string SelectedFile() const;
    /// Lists the files of the chosen kind and selects select (the file in use when empty).
    void ShowFiles(const std::string& select = {});
    void UpdateButtons();
    /// Asks for a file name, trimmed; none when the user cancels.
    std::optional<std::string> AskName(const std::string& title, const std::string& proposal);

    void OnUse();
    void OnNew();
    void OnCopy();
    void OnRename();
    void OnDelete();

    std::vector<CDatabaseFileOperations> m_operations;
    QComboBox* m_kind;
    QListWidget* m_files;
    QLabel* m_folder;
    QPushButton* m_use;
    QPushButton* m_new;
    QPushButton* m_copy;
    QPushButton* m_rename;
    QPushButton* m_delete;
};
