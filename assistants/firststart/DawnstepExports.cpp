#include "DawnstepDialog.h"
#include "operations/AssistantExports.h"

/// Runs the first-run dialog modally, without a parent; true when the user accepted.
bool KVR_ShowDawnstepDialog()
{
    CDawnstepDialog dialog;
    return dialog.exec() == QDialog::Accepted;
}
