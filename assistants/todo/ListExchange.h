#pragma once

#include "TaskSnapshot.h"

#include <cstdint>
#include <string>
#include <string_view>

/// The files a list is imported from and exported to.
namespace kvr::tasklow {

enum class ExchangeFormat
{
    /// Export: "(X) " or "( ) " before each text, lines ended by CR LF. Import: every non-empty
    /// line, without the blanks around it, as a task not checked.
    Text,
    /// Export only: a page with the list name as title and one item per task, in UTF-8.
    Html,
    /// The todo.txt form: a done task starts with "x ", any other line is a task to do; lines
    /// ended by LF.
    TodoTxt,
};

/// The export format for a chosen file: HTML for the extension ".html" (any case), todo.txt when
/// the user chose that format, plain text otherwise.
ExchangeFormat ExportFormatFor(std::string_view fileName, bool todoTxtChosen);

/// The bytes of an exported list.
std::string FormatExport(ExchangeFormat format, std::string_view listName, const TaskSnapshot& tasks);

/// The tasks an imported file holds (UTF-8 byte order marks at the start of a line are skipped
/// with the blanks there). HTML is not imported: it reads as text.
TaskSnapshot ParseImport(ExchangeFormat format, std::string_view bytes);

/// The largest file imported: far more than any to-do list holds, and little enough that reading
/// it never holds up the window.
inline constexpr std::uintmax_t MaxImportFileSize = 4 * 1024 * 1024;

enum class ImportStatus
{
    Read,
    CannotOpen,
    TooLarge,
};

/// Reads the tasks of the file at path.
ImportStatus ReadImportFile(const std::string& path, ExchangeFormat format, TaskSnapshot& tasks);

/// Writes an exported list to the file at path, replacing it whole or not at all; false when it
/// cannot be written.
bool WriteExportFile(const std::string& path, ExchangeFormat format, std::string_view listName,
                     const TaskSnapshot& tasks);

} // namespace kvr::tasklow
