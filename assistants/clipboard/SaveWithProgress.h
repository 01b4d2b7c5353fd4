#pragma once

#include "BufferSaving.h"

class QWidget;

/// SaveBuffer on a worker thread, so a large picture never holds up the window. When the save
/// takes longer than a moment, a progress window (modal to parent) shows with a Cancel button;
/// cancelling stops the save before the file is written. Returns when the worker has finished.
COPYHOLT_SAVERESULT SaveBufferWithProgress(const CCopyholtBuffer& buffer, COPYHOLT_SAVEKIND kind,
                                           const std::string& path, QWidget* parent);
