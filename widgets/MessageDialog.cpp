#include "MessageDialog.h"

#include "TextBytes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace {

// Only the user-interface thread shows messages, so the count and the handler need no lock.
int openMessageDialogCount = 0;
std::function<int(const TRELLIS_MESSAGE&)> testHandler;

constexpr unsigned int ButtonMask = 0x0F;
constexpr unsigned int IconMask = 0xF0;
constexpr unsigned int DefaultButtonMask = 0xF00;

// Raised while a message is open; a guard so that the count comes down again even when the
// handler of a test throws.
class OpenMessageDialogScope
{
public:
    OpenMessageDialogScope() { ++openMessageDialogCount; }
    ~OpenMessageDialogScope() { --openMessageDialogCount; }
    OpenMessageDialogScope(const OpenMessageDialogScope&) = delete;
    OpenMessageDialogScope& operator=(const OpenMessageDialogScope&) = delete;
};

// The buttons of a flags value in their order on the box, so that the default-button flags can
// pick one by position.
QList<QMessageBox::StandardButton> ButtonsOf(unsigned int flags)
{
    switch (flags & ButtonMask) {
    case TRELLIS_MB_OKCANCEL:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case TRELLIS_MB_ABORTRETRYIGNORE:
        return {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore};
    case TRELLIS_MB_YESNOCANCEL:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case TRELLIS_MB_YESNO:
        return {QMessageBox::Yes, QMessageBox::No};
    case TRELLIS_MB_RETRYCANCEL:
        return {QMessageBox::Retry, QMessageBox::Cancel};
    default:
        return {QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(unsigned int flags)
{
    switch (flags & IconMask) {
    case TRELLIS_MB_ICONSTOP:
        return QMessageBox::Critical;
    case TRELLIS_MB_ICONQUESTION:
        return QMessageBox::Question;
    case TRELLIS_MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case TRELLIS_MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int ResultOf(int button)
{
    switch (button) {
    case QMessageBox::Ok:
        return TRELLIS_IDOK;
    case QMessageBox::Cancel:
        return TRELLIS_IDCANCEL;
    case QMessageBox::Abort:
        return TRELLIS_IDABORT;
    case QMessageBox::Retry:
        return TRELLIS_IDRETRY;
    case QMessageBox::Ignore:
        return TRELLIS_IDIGNORE;
    case QMessageBox::Yes:
        return TRELLIS_IDYES;
    case QMessageBox::No:
        return TRELLIS_IDNO;
    default:
        return 0;
    }
}

int ShowMessageBox(const TRELLIS_MESSAGE& message)
{
    QMessageBox box(IconOf(message.flags), kvr::ToQString(message.title), kvr::ToQString(message.text),
                    QMessageBox::NoButton, message.parent);
    // Messages quote names and addresses typed by the user: never let them be read as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<QMessageBox::StandardButton> buttons = ButtonsOf(message.flags);
    for (const QMessageBox::StandardButton button : buttons)
        box.addButton(button);
    const auto defaultIndex = static_cast<qsizetype>((message.flags & DefaultButtonMask) >> 8);
    box.setDefaultButton(buttons.value(defaultIndex, buttons.front()));
    return ResultOf(box.exec());
}

} // namespace

int Trellis_MessageDialog(const std::string& text, const std::string& title, unsigned int flags,
                          QWidget* parent)
{
    const TRELLIS_MESSAGE message{text, title, flags, parent};
    if (testHandler) {
        // A copy, so that a handler may replace itself while it answers.
        const auto handler = testHandler;
        const OpenMessageDialogScope open;
        return handler(message);
    }
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return 0;
    const OpenMessageDialogScope open;
    return ShowMessageBox(message);
}

int Trellis_GetMessageDialogCount()
{
    return openMessageDialogCount;
}

void Trellis_SetMessageDialogHandlerForTesting(std::function<int(const TRELLIS_MESSAGE&)> handler)
{
    testHandler = std::move(handler);
}
