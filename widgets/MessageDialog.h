#pragma once

#include <functional>
#include <string>

class QWidget;

/// Standard message-box flags understood by Trellis_MessageDialog. Buttons, icon and default
/// button are combined with "|"; 292 (question, Yes and No, No as default) is the confirmation
/// style of deletions.
enum : unsigned int
{
    TRELLIS_MB_OK = 0x0,
    TRELLIS_MB_OKCANCEL = 0x1,
    TRELLIS_MB_ABORTRETRYIGNORE = 0x2,
    TRELLIS_MB_YESNOCANCEL = 0x3,
    TRELLIS_MB_YESNO = 0x4,
    TRELLIS_MB_RETRYCANCEL = 0x5,
    TRELLIS_MB_ICONSTOP = 0x10,
    TRELLIS_MB_ICONQUESTION = 0x20,
    TRELLIS_MB_ICONEXCLAMATION = 0x30,
    TRELLIS_MB_ICONINFORMATION = 0x40,
    TRELLIS_MB_DEFBUTTON2 = 0x100,
    TRELLIS_MB_DEFBUTTON3 = 0x200,
};

/// Standard message-box results returned by Trellis_MessageDialog; 0 when no message could be
/// shown.
enum : int
{
    TRELLIS_IDOK = 1,
    TRELLIS_IDCANCEL = 2,
    TRELLIS_IDABORT = 3,
    TRELLIS_IDRETRY = 4,
    TRELLIS_IDIGNORE = 5,
    TRELLIS_IDYES = 6,
    TRELLIS_IDNO = 7,
};

/// One message as Trellis_MessageDialog was asked to show it.
struct TRELLIS_MESSAGE
{
    std::string text;
    std::string title;
    unsigned int flags = 0;
    QWidget* parent = nullptr;
};

/// Shows a modal message box owned by parent (null for none) with text and title (8-bit texts in
/// the system's encoding, shown as plain text) and returns the button the user chose. While the
/// box is open the open message dialog count is one higher. Call it on the user-interface thread
/// only; without a QApplication nothing is shown and the result is 0.
int Trellis_MessageDialog(const std::string& text, const std::string& title, unsigned int flags,
                          QWidget* parent);

/// The number of message dialogs open at this moment (nested boxes each count).
int Trellis_GetMessageDialogCount();

/// For tests only: while a handler is set, Trellis_MessageDialog shows no window but hands each
/// message to the handler and returns its answer (the open count is raised around the call as
/// for a real box). An empty handler restores the real message box.
void Trellis_SetMessageDialogHandlerForTesting(std::function<int(const TRELLIS_MESSAGE&)> handler);
