#pragma once

#include <QDialog>
#include <string>

class CTrellisButton;
class QLineEdit;

/// A small modal dialog that asks for one line of text. OK can only be pressed while the text is
/// not empty. The dialog can be widened (the edit stretches, the buttons follow the right edge)
/// but not made taller.
///
///     CTrellisStringPromptDialog prompt("New List", parent);
///     prompt.SetText(current);
///     if (prompt.exec() == QDialog::Accepted)
///         use(prompt.GetText());
class CTrellisStringPromptDialog : public QDialog
{
    Q_OBJECT

public:
    /// title is the window caption.
    explicit CTrellisStringPromptDialog(const std::string& title, QWidget* parent = nullptr);

    /// The text in the edit; after an accepted exec() the entered string.
    std::string GetText() const { return m_text; }
    /// Puts text into the edit, replacing what it holds.
    void SetText(const std::string& text);

    /// Closes the dialog as accepted, unless the text is empty.
    void accept() override;

private:
    /// Keeps the text in step with the edit and enables OK only for a non-empty text.
    void OnChangeString();

    QLineEdit* m_edit;
    CTrellisButton* m_okButton;
    CTrellisButton* m_cancelButton;
    std::string m_text;
};
