#pragma once

#include <string>

namespace kvr {

/// Outcomes of ShellOpen, numbered like the Windows shell's results so that every platform shows
/// the same messages for them. Values above 32 mean success.
enum SHELLOPEN_RESULT : int
{
    SHELLOPEN_FILENOTFOUND = 2,
    SHELLOPEN_PATHNOTFOUND = 3,
    SHELLOPEN_ACCESSDENIED = 5,
    SHELLOPEN_BADFORMAT = 11,
    SHELLOPEN_NOASSOCIATION = 31,
    SHELLOPEN_SUCCEEDED = 33,
};

/// Opens path the way a user opening it from the desktop would. An executable file (also one
/// found on the search path by a bare name) is started detached with arguments split like a
/// command line; no shell is involved, so the arguments cannot run other commands. A document, a
/// directory or an address with a scheme ("https://…", "mailto:…") is handed to the desktop's
/// default application (which needs a Qt GUI application). Returns a SHELLOPEN_RESULT value.
int ShellOpen(const std::string& path, const std::string& arguments);

/// Opens a document or an address with the desktop's application for it and never starts it as a
/// program: a local file is handed to the desktop as a document even when it is executable.
/// Returns a SHELLOPEN_RESULT value.
int ShellOpenDocument(const std::string& pathOrAddress);

} // namespace kvr
