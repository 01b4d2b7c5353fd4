#include "startup/SessionEnd.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int endSignals[] = {SIGTERM, SIGINT};

// The write end of the signal pipe, for the handler: a signal handler may only do very little,
// so it wakes the user-interface thread through the pipe and that does the work.
volatile std::sig_atomic_t signalPipe = -1;

extern "C" void OnEndSignal(int /*signal*/)
{
    const int savedErrno = errno;
    const char byte = 1;
    if (::write(signalPipe, &byte, 1) < 0) {
        // A full pipe already holds a wake-up; nothing else can be done here.
    }
    errno = savedErrno;
}

void SetSignalAction(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endSignals)
        sigaction(signal, &action, nullptr);
}

} // namespace

CKVRSessionEnd::CKVRSessionEnd(std::function<void()> onEnd) : m_onEnd(std::move(onEnd))
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, m_pipe) == 0) {
        signalPipe = m_pipe[0];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[1], QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &CKVRSessionEnd::OnSignal);
        SetSignalAction(OnEndSignal);
    }
    QCoreApplication::instance()->installEventFilter(this);
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::saveStateRequest, this,
                [](QSessionManager& manager) { manager.setRestartHint(QSessionManager::RestartNever); });
    }
}

CKVRSessionEnd::~CKVRSessionEnd()
{
    if (m_notifier) {
        SetSignalAction(SIG_DFL);
        signalPipe = -1;
        m_notifier.reset();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
}

void CKVRSessionEnd::OnSignal()
{
    char bytes[16];
    while (::read(m_pipe[1], bytes, sizeof bytes) > 0) {
    }
    m_onEnd();
}

bool CKVRSessionEnd::eventFilter(QObject* watched, QEvent* event)
{
    // Taken here, the request ends Kelvora in order instead of leaving every event loop at once.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        m_onEnd();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool KVR_CloseInteractiveWindows()
{
    bool open = false;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        open = true;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        // done() rather than reject(): a dialog may refuse Escape, but the session does not wait.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        open = true;
    }
    return open;
}
