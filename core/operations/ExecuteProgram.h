#pragma once

class CKVREventProgram;
class QWidget;

/// Starts a program event: plays the program sound (the Startholm sound setting), then opens the
/// program's path with its arguments (kvr::ShellOpen). An empty path and the start errors the
/// shell reports are shown to the user in a message owned by parent. A null program does nothing.
void KVR_ExecuteProgram(const CKVREventProgram* program, QWidget* parent);
