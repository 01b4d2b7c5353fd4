#pragma once

#include "EventEditDialog.h"

class QPlainTextEdit;

/// The reminder edit dialog ("Reminder Edit"): the shared fields, then the description, a text
/// of several lines. The description is stored on one line, each line break as the two characters
/// backslash and n, and shows as lines again when the dialog opens.
class CReminderEditDialog : public CEventEditDialog
{
public:
    explicit CReminderEditDialog(QWidget* parent);

protected:
    void LoadFields(const CKVREvent& event) override;
    void StoreFields(CKVREvent& event) override;
    bool GrowsVertically() const override { return true; }

private:
    QPlainTextEdit* m_description;
};
