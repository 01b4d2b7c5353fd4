#pragma once

#include "webupdate/LineChanges.h"

#include <vector>

class CKVREventWebUpdate;
class CWebUpdateManager;

namespace kvr {

/// What changed in a web update's document at its last change: the snapshot that change replaced
/// and the one it saved, each reduced to its text (DocumentTextLines), compared line by line.
struct SnapshotChanges
{
    enum class Outcome
    {
        Compared,
        /// The last change found the first version of the document: there is nothing before it.
        NoPreviousVersion,
        /// A snapshot could not be read.
        Unreadable,
    };

    Outcome outcome = Outcome::Compared;
    std::vector<ChangedLine> lines;
    int added = 0;
    int removed = 0;
};

/// Reads and compares the two snapshots of a web update. It may take a moment on a large page, so
/// windows call it off the user-interface thread; it reads only the snapshot files.
SnapshotChanges CompareSnapshots(const CWebUpdateManager& manager, const CKVREventWebUpdate& webUpdate);

} // namespace kvr
