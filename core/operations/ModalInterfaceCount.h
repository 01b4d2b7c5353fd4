#pragma once

/// The number of modal windows of the suite open at this moment (edit dialogs, prompts). Callers
/// add one before they run a modal dialog and remove one after it has closed; the host refuses to
/// shut down while the count is not zero. Used on the user-interface thread only.

int KVR_GetModalInterfaceCount();
void KVR_AddModalInterfaceCount();
/// Subtracts one; the count has no lower bound.
void KVR_RemoveModalInterfaceCount();
