/*
 * Carries out the preferences' file actions on one kind of database: listing, choosing the file in
 * use, and creating, copying, renaming and deleting files. Each action checks its input, shows any
 * failure in a message box over the parent widget, and returns an empty result or false. Only a
 * success that changes something calls the changed callback. Create, Copy and Rename share
 * NewFileName, which turns a typed name into a valid, unused file name. The file work goes through
 * the kind's member-function pointers on the global database.
 */
#include "DatabaseFileOperations.h"

#include "MessageDialog.h"
#include "database/DatabaseFiles.h"
#include "database/GlobalData.h"
#include "operations/FileListing.h"
#include "platform/TextNoCase.h"

#include <algorithm>
#include <filesystem>

namespace {

std::string Quoted(const std::string& name)
{
    return '"' + name + '"';
}

bool Exists(const std::string& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a dangling link still counts as taken; a failed
    // lookup reads as not existing rather than throwing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

CKVRDatabase& Database()
{
    return GetGlobalData()->database;
}

} // namespace

CDatabaseFileOperations::CDatabaseFileOperations(const KVR_DATABASEKIND& kind, QWidget* messageParent,
                                                 std::function<void()> changed)
    : m_kind(kind), m_messageParent(messageParent), m_changed(std::move(changed))
{}

std::vector<std::string> CDatabaseFileOperations::ListFiles() const
{
    std::vector<std::string> names = kvr::ListFiles(m_kind.directory(), m_kind.extension);
    kvr::SortNoCase(names);
    return names;
}

std::string CDatabaseFileOperations::GetFileInUse() const
{
    return m_kind.getFileName();
}

bool CDatabaseFileOperations::Use(const std::string& fileName)
{
    std::error_code error;
    // The name must be an existing regular file before the settings are touched, so this call
    // never points them at a missing file.
    if (!std::filesystem::is_regular_file(Path(fileName), error)) {
        ShowError("The " + std::string(m_kind.title) + " database " + Quoted(fileName) + " cannot be found.");
        return false;
    }
    // Choosing the file already in use succeeds without calling the callback.
    if (fileName == GetFileInUse())
        return true;
    m_kind.setFileName(fileName);
    Changed();
    return true;
}

std::optional<std::string> CDatabaseFileOperations::Create(const std::string& typedName)
{
    const std::optional<std::string> fileName = NewFileName(typedName);
    if (!fileName)
        return std::nullopt;
    if (!(Database().*m_kind.addFile)(*fileName)) {
        ShowError("The " + std::string(m_kind.title) + " database " + Quoted(*fileName) +
                  " could not be created.");
        return std::nullopt;
    }
    Changed();
    return fileName;
}

std::optional<std::string> CDatabaseFileOperations::Copy(const std::string& source,
                                                         const std::string& typedTarget)
{
    const std::optional<std::string> target = NewFileName(typedTarget);
    if (!target)
        return std::nullopt;
    if (!(Database().*m_kind.copyFile)(source, *target)) {
        ShowError(Quoted(source) + " could not be copied to " + Quoted(*target) + ".");
        return std::nullopt;
    }
    Changed();
    return target;
}

std::optional<std::string> CDatabaseFileOperations::Rename(const std::string& oldName,
                                                           const std::string& typedNewName)
{
    const std::optional<std::string> newName = NewFileName(typedNewName);
    if (!newName)
        return std::nullopt;
    if (!(Database().*m_kind.renameFile)(oldName, *newName)) {
        ShowError(Quoted(oldName) + " could not be renamed to " + Quoted(*newName) + ".");
        return std::nullopt;
    }
    Changed();
    return newName;
}

bool CDatabaseFileOperations::Delete(const std::string& fileName)
{
    const std::string kind = m_kind.title;
    // The in-use check comes before the question, so the user is never asked about a deletion that
    // would be refused anyway.
    if (IsInUse(fileName)) {
        ShowError(Quoted(fileName) + " is the " + kind +
                  " database in use, so it cannot be deleted.  Please, choose another one first.");
        return false;
    }
    // Any answer but Yes cancels quietly, returning false with no error message.
    if (Trellis_MessageDialog("Do you want to delete the " + kind + " database " + Quoted(fileName) +
                                  "?  The events it holds will be lost.",
                              "Confirmation",
                              TRELLIS_MB_YESNO | TRELLIS_MB_ICONQUESTION | TRELLIS_MB_DEFBUTTON2,
                              m_messageParent) != TRELLIS_IDYES)
        return false;
    if (!(Database().*m_kind.deleteFile)(fileName)) {
        ShowError("The " + kind + " database " + Quoted(fileName) + " could not be deleted.");
        return false;
    }
    Changed();
    return true;
}

std::optional<std::string> CDatabaseFileOperations::MakeFileName(const KVR_DATABASEKIND& kind,
                                                                 const std::string& name)
{
    // Control characters would end up in file names no one can type; a line break would even
    // split a line of the settings or of a listing.
    const bool hasControl = std::any_of(
        name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
    // Refused are names that are not plain file names, hold a control character, or consist only
    // of the extension in any case, which would leave a file with no name before its extension.
    if (!kvr::IsPlainFileName(name) || hasControl || kvr::EqualsNoCase(name, kind.extension))
        return std::nullopt;
    // The extension is added only when it is missing, compared without case: with an extension
    // ".db", "Work" becomes "Work.db" while "work.DB" stays as typed.
    return kvr::EndsWithNoCase(name, kind.extension) ? name : name + kind.extension;
}

std::optional<std::string> CDatabaseFileOperations::NewFileName(const std::string& typedName) const
{
    const std::optional<std::string> fileName = MakeFileName(m_kind, typedName);
    if (!fileName) {
        ShowError(Quoted(typedName) +
                  " cannot be the name of a database file.  Please, type a name without \"/\", \"\\\" or "
                  "control characters.");
        return std::nullopt;
    }
    // Any existing entry of any kind blocks the name here, so a new, copied or renamed file is not
    // given a taken name.
    if (Exists(Path(*fileName))) {
        ShowError("A " + std::string(m_kind.title) + " database named " + Quoted(*fileName) +
                  " already exists.  Please, choose another name.");
        return std::nullopt;
    }
    return fileName;
}

bool CDatabaseFileOperations::IsInUse(const std::string& fileName) const
{
    // Both the file the settings name and the one the database has loaded are kept.
    const std::string directory = m_kind.directory();
    // A file is in use if it matches either name, compared as files in the kind's directory
    // through IsSameFile rather than as plain strings.
    return kvr::IsSameFile(directory, fileName, GetFileInUse()) ||
           kvr::IsSameFile(directory, fileName, (Database().*m_kind.loadedFileName)());
}

std::string CDatabaseFileOperations::Path(const std::string& fileName) const
{
    return kvr::DatabaseFilePath(m_kind.directory(), fileName);
}

void CDatabaseFileOperations::ShowError(const std::string& text) const
{
    Trellis_MessageDialog(text, "Error", TRELLIS_MB_OK | TRELLIS_MB_ICONSTOP, m_messageParent);
}

void CDatabaseFileOperations::Changed() const
{
    // The callback is optional; an empty std::function is skipped, since calling it would throw
    // bad_function_call.
    if (m_changed)
        m_changed();
}
