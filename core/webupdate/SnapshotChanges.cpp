/*
 * Reads a web update's previous snapshot and its saved one, reduces each to the lines a reader
 * sees, and compares them line by line. It then counts the added and removed lines. The previous
 * snapshot is read first, so a failure there reports NoPreviousVersion before the saved one is
 * tried.
 */
#include "webupdate/SnapshotChanges.h"

#include "webupdate/PageText.h"
#include "webupdate/WebUpdateManager.h"

#include <string_view>

namespace {

// An empty content gives an empty view without using its data pointer.
std::string_view Bytes(const CKVRFileContent& content)
{
    return content.GetSize() > 0
               ? std::string_view(content.GetData(), static_cast<std::size_t>(content.GetSize()))
               : std::string_view();
}

} // namespace

kvr::SnapshotChanges kvr::CompareSnapshots(const CWebUpdateManager& manager,
                                           const CKVREventWebUpdate& webUpdate)
{
    SnapshotChanges changes;
    CKVRFileContent previous;
    CKVRFileContent current;
    // Any failure to read Previous.dat counts as having no earlier version, whether the file is
    // absent or unreadable.
    if (!manager.GetPreviousFileContent(&webUpdate, previous)) {
        changes.outcome = SnapshotChanges::Outcome::NoPreviousVersion;
        return changes;
    }
    if (!manager.GetSavedFileContent(&webUpdate, current)) {
        changes.outcome = SnapshotChanges::Outcome::Unreadable;
        return changes;
    }
    changes.lines = CompareLines(DocumentTextLines(Bytes(previous)), DocumentTextLines(Bytes(current)));
    for (const ChangedLine& line : changes.lines) {
        changes.added += line.change == LineChange::Added ? 1 : 0;
        changes.removed += line.change == LineChange::Removed ? 1 : 0;
    }
    return changes;
}
