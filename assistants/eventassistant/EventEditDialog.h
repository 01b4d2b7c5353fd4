#pragma once

#include <QDialog>
#include <memory>
#include <string>

class CEventAssistantKind;
class CKVREvent;
class CKVRTime;
class CTrellisToolTipCtrl;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

/// The edit dialog of an event assistant: name, category, "Active" and run time (with "..." for
/// the run-time picker) of one event, the assistant's own fields below them, then "Help", "OK"
/// and "Cancel". It edits a working copy; OK writes it to the database and the kind's file:
///
/// - editing an event (the opening name is in the database): refused, the dialog staying open,
///   while the event's notice is on screen, or when the new name belongs to another event of the
///   kind; otherwise the copy replaces the event in place;
/// - adding (no opening name, or it is gone): refused when the name is taken; otherwise added;
/// - then the kind's file is saved (a failure is reported, the change stays in memory), the host
///   is told with "Kelvora_UpdateGUI", and the dialog closes.
///
/// Every text is stored without line breaks. OK is enabled while the name is not empty and the
/// assistant's fields allow it (CanAccept). Cancel changes nothing. While the dialog runs on an
/// event, the event's name is locked in the database, so no run or other editor changes it.
///
/// An assistant derives its dialog from this one, puts its controls into GetBodyLayout(), and
/// supplies LoadFields and StoreFields; it calls UpdateEnabling when a control that CanAccept
/// reads changes.
class CEventEditDialog : public QDialog
{
public:
    /// kind outlives the dialog.
    CEventEditDialog(const CEventAssistantKind& kind, QWidget* parent);
    ~CEventEditDialog() override;
    CEventEditDialog(const CEventEditDialog&) = delete;
    CEventEditDialog& operator=(const CEventEditDialog&) = delete;

    /// Runs the dialog modally on event, an event of the database, or on a new event (null) with
    /// runTime when one is given. Holds the event's name lock while it runs, unless someone else
    /// holds it already. Returns exec()'s result.
    int Run(CKVREvent* event, const CKVRTime* runTime);
    /// Runs the dialog modally on a new event prefilled from draft: OK adds it, and asks for
    /// another name when the draft's is taken.
    int RunNew(const CKVREvent& draft);

    /// OK, as described above.
    void accept() override;

    /// The event as the dialog last stored it (StoreDialog).
    const CKVREvent& GetWorkingCopy() const { return *m_workingCopy; }

protected:
    /// The labelled rows of the shared fields; the assistant may add rows of its own below them.
    QFormLayout* GetFieldsLayout() const { return m_fields; }
    /// Where the assistant's own controls go, between the shared fields and the buttons.
    QVBoxLayout* GetBodyLayout() const { return m_body; }
    /// Shows the working copy's fields of the kind in the assistant's controls.
    virtual void LoadFields(const CKVREvent& event) = 0;
    /// Reads the assistant's controls into the working copy.
    virtual void StoreFields(CKVREvent& event) = 0;
    /// Whether the assistant's fields allow OK; the name is checked here.
    virtual bool CanAccept() const { return true; }
    /// Whether the dialog may grow taller than it needs; by default it widens only.
    virtual bool GrowsVertically() const { return false; }
    /// Follows a change of a control: OK, and whatever the assistant enables (UpdateControls).
    void UpdateEnabling();
    /// The assistant's own enabling rules.
    virtual void UpdateControls() {}
    /// Reads every control into the working copy (the shared fields, then StoreFields).
    void StoreDialog();
    CKVREvent& WorkingCopy() { return *m_workingCopy; }
    const CEventAssistantKind& GetKind() const { return m_kind; }
    /// Adds the tool-tip of a control ("Information", shown for 30 seconds).
    void AddToolTip(QWidget* control, const std::string& text);

    void showEvent(QShowEvent* event) override;

private:
    /// Shows the working copy in every control.
    void LoadDialog();
    void ShowRunTime();
    void PickRunTime();
    /// Tells the user why OK cannot save, with the icon of flags.
    void Refuse(const std::string& text, const char* title, unsigned int flags);

    const CEventAssistantKind& m_kind;
    std::unique_ptr<CKVREvent> m_workingCopy;
    std::string m_openingName;
    std::string m_dateFormat;
    std::string m_timeFormat;

    QLineEdit* m_name;
    QComboBox* m_category;
    QCheckBox* m_active;
    QLabel* m_runTime;
    QPushButton* m_pickRunTime;
    QFormLayout* m_fields;
    QVBoxLayout* m_body;
    QPushButton* m_ok;
    CTrellisToolTipCtrl* m_toolTips;
};
