#pragma once

#include "BufferSaving.h"
#include "CopyholtBuffer.h"

#include <array>

/// What the list's context menu offers for a selection.
struct CContextMenuState
{
    /// "Copy To Default Buffer": a user buffer with its content is selected.
    bool copyEnabled = false;
    /// "Free Buffer": a row is selected.
    bool freeEnabled = false;
    /// The check mark of "Add New Buffers Automatically".
    bool addAutomaticallyChecked = false;
    /// Which save items show, in the order COPYHOLT_SAVEKIND counts them: each only when the
    /// selected buffer holds its format.
    std::array<bool, 4> saveItems{};

    bool HasSaveItems() const { return saveItems[0] || saveItems[1] || saveItems[2] || saveItems[3]; }
    bool HasSaveItem(COPYHOLT_SAVEKIND kind) const { return saveItems[static_cast<std::size_t>(kind)]; }
};

/// The menu for the selected buffer (null when nothing is selected), which is the default buffer
/// when defaultRow is set. A buffer kept as its preview only, or a secret one, cannot be copied or
/// saved.
CContextMenuState ContextMenuStateFor(const CCopyholtBuffer* selected, bool defaultRow,
                                      bool addAutomatically);
