#pragma once

#include "DatabaseKinds.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

/// The database files of one kind as the preferences offer them: list them, choose the one in use,
/// and create, copy, rename and delete files through the database's file operations. Names are
/// checked before anything is done; every refusal and failure is told to the user with a message
/// box, and every change calls the change handler (which has the host reload the databases).
class CDatabaseFileOperations
{
public:
    /// messageParent owns the message boxes; changed is called after every successful change.
    CDatabaseFileOperations(const KVR_DATABASEKIND& kind, QWidget* messageParent,
                            std::function<void()> changed);

    const KVR_DATABASEKIND& GetKind() const { return m_kind; }

    /// The kind's files in its directory, sorted without regard to case.
    std::vector<std::string> ListFiles() const;
    /// The file in use (its setting).
    std::string GetFileInUse() const;

    /// Makes an existing, readable file the one in use.
    bool Use(const std::string& fileName);
    /// Creates an empty file and returns its name; typedName gets the kind's extension when it
    /// lacks it.
    std::optional<std::string> Create(const std::string& typedName);
    /// Copies a file to a new one and returns its name; typedTarget gets the kind's extension when
    /// it lacks it.
    std::optional<std::string> Copy(const std::string& source, const std::string& typedTarget);
    /// Renames a file and returns its new name; renaming the file in use keeps it in use under its
    /// new name.
    std::optional<std::string> Rename(const std::string& oldName, const std::string& typedNewName);
    /// Asks the user, then deletes a file; the file in use (the one the settings name, or the one
    /// the database has loaded) cannot be deleted.
    bool Delete(const std::string& fileName);

    /// The file name a typed name stands for: name with the kind's extension added when it
    /// does not end with it. None for a name that is empty, is "." or ".." or the extension
    /// alone, or holds a path separator or a control character.
    static std::optional<std::string> MakeFileName(const KVR_DATABASEKIND& kind, const std::string& name);

private:
    /// The checked file name for a new file, or none after telling the user why it cannot be.
    std::optional<std::string> NewFileName(const std::string& typedName) const;
    bool IsInUse(const std::string& fileName) const;
    std::string Path(const std::string& fileName) const;
    void ShowError(const std::string& text) const;
    /// Tells the change handler.
    void Changed() const;

    const KVR_DATABASEKIND& m_kind;
    QWidget* m_messageParent;
    std::function<void()> m_changed;
};
