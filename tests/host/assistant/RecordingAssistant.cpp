// An assistant library for the host's tests. It implements the export protocol of every module
// with one window, and appends each call it receives to "assistant.log" in the data root, so a
// test sees what the host called, in order, and when the library was unloaded.

#include "RegisteredMessages.h"
#include "operations/AssistantExports.h"
#include "settings/DirectoryCatalog.h"

#include <QPointer>
#include <QWidget>
#include <fstream>
#include <string>

namespace {

void Record(const std::string& line)
{
    std::ofstream log(KVRDC_GetDirRoot() + KVR_PATH_SEPARATOR + "assistant.log", std::ios::app);
    log << line << '\n';
}

// Records the unload: static objects of a library are destroyed when it is freed.
const struct UnloadRecorder
{
    ~UnloadRecorder() { Record("unloaded"); }
} unloadRecorder;

// The assistant's window. The unload request follows the window's destruction, as the protocol
// asks. (Posted from the destructor rather than from a connection to destroyed(): that connection
// would give the library a unique symbol, and the system never unloads such a library.)
class AssistantWindow : public QWidget
{
public:
    AssistantWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
        : m_moduleSlot(moduleSlot), m_hostWindow(hostWindow)
    {
        setWindowTitle(QStringLiteral("Recording Assistant"));
        setAttribute(Qt::WA_DeleteOnClose);
    }
    ~AssistantWindow() override
    {
        kvr::PostRegisteredMessage(m_hostWindow, kvr::RegisterMessage("Kelvora_UnloadDLL"),
                                   reinterpret_cast<kvr::MessageWParam>(m_moduleSlot));
    }
    AssistantWindow(const AssistantWindow&) = delete;
    AssistantWindow& operator=(const AssistantWindow&) = delete;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kvr::RegisterMessage("Kelvora_UpdateGUI")) {
            Record("update");
            return true;
        }
        return QWidget::event(event);
    }

private:
    KVR_MODULESLOT* m_moduleSlot;
    QWidget* m_hostWindow;
};

QPointer<QWidget> window;

void Show(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
{
    Record("show");
    if (window) {
        window->activateWindow();
        return;
    }
    window = new AssistantWindow(moduleSlot, hostWindow);
    window->show();
}

void Hide()
{
    Record("hide");
    delete window;
}

QWidget* GetWindow()
{
    return window;
}

} // namespace

extern "C" {

#define KVR_TEST_ASSISTANT(Name)                                                                             \
    Q_DECL_EXPORT void KVR_Show##Name(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)                       \
    {                                                                                                        \
        Show(moduleSlot, hostWindow);                                                                        \
    }                                                                                                        \
    Q_DECL_EXPORT void KVR_Hide##Name()                                                                      \
    {                                                                                                        \
        Hide();                                                                                              \
    }

KVR_TEST_ASSISTANT(CalendarAssist)
KVR_TEST_ASSISTANT(ClipboardAssist)
KVR_TEST_ASSISTANT(FileGrabberAssist)
KVR_TEST_ASSISTANT(ToDoListAssist)
KVR_TEST_ASSISTANT(ProgramLauncherAssist)
KVR_TEST_ASSISTANT(ReminderAssist)
KVR_TEST_ASSISTANT(UnitConverterAssist)
KVR_TEST_ASSISTANT(WebUpdateAssist)
KVR_TEST_ASSISTANT(AboutDialog)
KVR_TEST_ASSISTANT(PreferencesDialog)

Q_DECL_EXPORT QWidget* KVR_GetCalendarAssistWnd()
{
    return GetWindow();
}
Q_DECL_EXPORT QWidget* KVR_GetReminderAssistWnd()
{
    return GetWindow();
}

Q_DECL_EXPORT void KVR_ShowReminderEditDialog(CKVREventReminder* reminder, const CKVRTime*, QWidget*)
{
    Record(reminder == nullptr ? "edit reminder new" : "edit reminder");
}
}
