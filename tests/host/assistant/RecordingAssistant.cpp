// An assistant library for the tests of the plug-in contract. It implements every export of every
// module with one window, and appends each call it receives to "assistant.log" in the data root,
// so a test sees what was called, in order, and when the library was unloaded. Like a real
// assistant, its window keeps a timer and a worker thread running, which it stops and joins before
// the window goes; two exports of its own let a test make it change events and execute one.

#include "EventRequest.h"
#include "HostWindow.h"
#include "MessageNames.h"
#include "RegisteredMessages.h"
#include "database/GlobalData.h"
#include "events/KVREventReminder.h"
#include "events/KVREventWebUpdate.h"
#include "operations/AssistantExports.h"
#include "operations/ModalInterfaceCount.h"
#include "settings/DirectoryCatalog.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

void Record(const std::string& line)
{
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::ofstream log(KVRDC_GetDirRoot() + KVR_PATH_SEPARATOR + "assistant.log", std::ios::app);
    log << line << '\n';
}

// Records the unload: static objects of a library are destroyed when it is freed.
const struct UnloadRecorder
{
    ~UnloadRecorder() { Record("unloaded"); }
} unloadRecorder;

// Work the window keeps going in the background until it is stopped.
class Worker
{
public:
    Worker()
        : m_thread([this] {
              std::unique_lock lock(m_mutex);
              m_stopRequested.wait(lock, [this] { return m_stopping; });
          })
    {}
    ~Worker()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stopRequested.notify_one();
        m_thread.join();
        Record("worker stopped");
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    bool m_stopping = false;
    std::thread m_thread;
};

// The assistant's window. Its destructor stops the timer and the worker, then asks the host to
// free the library, as the contract asks. (The request is posted from the destructor rather than
// from a connection to destroyed(): that connection would give the library a unique symbol, and
// the system never unloads such a library.)
class AssistantWindow : public QWidget
{
public:
    AssistantWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)
        : m_moduleSlot(moduleSlot), m_hostWindow(hostWindow)
    {
        setWindowTitle(QStringLiteral("Recording Assistant"));
        setAttribute(Qt::WA_DeleteOnClose);
        m_timer.start(1000);
    }
    ~AssistantWindow() override
    {
        m_timer.stop();
        m_worker.reset();
        kvr::PostRegisteredMessage(m_hostWindow, kvr::RegisterMessage(kvr::UnloadDLLMessageName),
                                   reinterpret_cast<kvr::MessageWParam>(m_moduleSlot));
    }
    AssistantWindow(const AssistantWindow&) = delete;
    AssistantWindow& operator=(const AssistantWindow&) = delete;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == kvr::RegisterMessage(kvr::UpdateGUIMessageName)) {
            Record("update");
            return true;
        }
        return QWidget::event(event);
    }

private:
    KVR_MODULESLOT* m_moduleSlot;
    QWidget* m_hostWindow;
    QTimer m_timer;
    std::unique_ptr<Worker> m_worker = std::make_unique<Worker>();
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

// "edit <kind> <event's name or new>[ at <run time>] modal <count>".
void RecordEdit(const std::string& kind, const CKVREvent* event, const CKVRTime* runTime)
{
    std::string line = "edit " + kind + " " + (event != nullptr ? event->GetName() : "new");
    if (runTime != nullptr)
        line += " at " + runTime->FormatDate("YYYY/MM/DD") + " " + runTime->FormatTime("HH:MM");
    Record(line + " modal " + std::to_string(KVR_GetModalInterfaceCount()));
}

} // namespace

#define KVR_TEST_ASSISTANT(Name)                                                                             \
    void KVR_Show##Name(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow)                                     \
    {                                                                                                        \
        Show(moduleSlot, hostWindow);                                                                        \
    }                                                                                                        \
    void KVR_Hide##Name()                                                                                    \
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

QWidget* KVR_GetCalendarAssistWnd()
{
    return GetWindow();
}
QWidget* KVR_GetProgramLauncherAssistWnd()
{
    return GetWindow();
}
QWidget* KVR_GetReminderAssistWnd()
{
    return GetWindow();
}
QWidget* KVR_GetWebUpdateAssistWnd()
{
    return GetWindow();
}

void KVR_ShowProgramEditDialog(CKVREventProgram* program, QWidget*)
{
    RecordEdit("program", program, nullptr);
}
void KVR_ShowReminderEditDialog(CKVREventReminder* reminder, const CKVRTime* runTime, QWidget*)
{
    RecordEdit("reminder", reminder, runTime);
}
void KVR_ShowWebUpdateEditDialog(CKVREventWebUpdate* webUpdate, const CKVRTime* runTime, QWidget*)
{
    RecordEdit("web update", webUpdate, runTime);
}

extern "C" {

/// The assistant changed events: it tells the host window, which it was not handed.
Q_DECL_EXPORT void RecordingAssistant_ChangeEvents()
{
    Trellis_PostToHostWindow(kvr::UpdateGUIMessageName);
}

/// "Execute Reminder" on the reminder of that name.
Q_DECL_EXPORT void RecordingAssistant_ExecuteReminder(const char* name)
{
    const CKVREventReminder* reminder = GetGlobalData()->database.GetReminderFromName(name);
    if (reminder != nullptr)
        kvr::PostEventRequest(Trellis_GetHostWindow(), kvr::AddNoticeReminderMessageName, reminder,
                              reminder->GetName());
}

} // extern "C"
