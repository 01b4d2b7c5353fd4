#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QSocketNotifier;

/// The end of the desktop session reaching Kelvora: SIGTERM (a logout, a service manager), SIGINT
/// (Ctrl+C in a terminal) and the session manager's request to end (which Qt hands to the
/// application as a Quit event). Each calls onEnd on the user-interface thread. While the object
/// exists, the session manager is also told not to restart Kelvora on its own: the login entry
/// starts it, and a second start would only meet the running one. One object at a time; its
/// destruction gives both signals back their default action.
class CKVRSessionEnd : public QObject
{
public:
    explicit CKVRSessionEnd(std::function<void()> onEnd);
    ~CKVRSessionEnd() override;
    CKVRSessionEnd(const CKVRSessionEnd&) = delete;
    CKVRSessionEnd& operator=(const CKVRSessionEnd&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSignal();

    std::function<void()> m_onEnd;
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
};

/// Ends every question, prompt and menu that is open, unanswered (a modal dialog's or menu's own
/// loop must return before the windows behind it can go). Returns whether one was open: its loop
/// returns once control is back in it, so the caller tries again later.
bool KVR_CloseInteractiveWindows();
