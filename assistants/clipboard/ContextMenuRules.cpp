/*
 * Builds the menu state for a selection: nothing is enabled without one, Free is enabled with any
 * selection, Copy only for a user row holding content, and each save item only when SavedRecord
 * finds that kind in the buffer.
 */
#include "ContextMenuRules.h"

CContextMenuState ContextMenuStateFor(const CCopyholtBuffer* selected, bool defaultRow, bool addAutomatically)
{
    CContextMenuState state;
    state.addAutomaticallyChecked = addAutomatically;
    if (selected == nullptr)
        return state;
    state.freeEnabled = true;
    state.copyEnabled = !defaultRow && selected->HasContent();
    for (const COPYHOLT_SAVEKIND kind : {COPYHOLT_SAVEKIND::TEXT, COPYHOLT_SAVEKIND::HTML,
                                         COPYHOLT_SAVEKIND::SOUND, COPYHOLT_SAVEKIND::IMAGE})
        state.saveItems[static_cast<std::size_t>(kind)] = SavedRecord(*selected, kind) != nullptr;
    return state;
}
