#include "DawnstepDialog.h"

/// Runs the first-run dialog modally, without a parent; true when the user accepted.
extern "C" Q_DECL_EXPORT bool KVR_ShowDawnstepDialog()
{
    CDawnstepDialog dialog;
    return dialog.exec() == QDialog::Accepted;
}
