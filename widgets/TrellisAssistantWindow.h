#pragma once

#include <QPointer>
#include <QWidget>

struct KVR_MODULESLOT;

/// The top-level window of an assistant library (see core/operations/AssistantContract.md). It
/// deletes itself when closed. Its destruction comes last, after the derived window's destructor
/// has stopped whatever it runs, and asks the host to free the library: "Kelvora_UnloadDLL" with
/// the module slot the window was shown for, posted to the host window it was given.
class CTrellisAssistantWindow : public QWidget
{
public:
    CTrellisAssistantWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CTrellisAssistantWindow() override;
    CTrellisAssistantWindow(const CTrellisAssistantWindow&) = delete;
    CTrellisAssistantWindow& operator=(const CTrellisAssistantWindow&) = delete;

    /// Shows the window, or brings it forward when it is open: restored when minimised, raised and
    /// given the focus. The first show centres the window on the host window's screen, unless the
    /// window has placed itself (move()). What a show export does with its window.
    void ShowAndActivate();

    /// The host window the window was shown for; null once it is gone.
    QWidget* GetHostWindow() const { return m_hostWindow; }

private:
    KVR_MODULESLOT* m_moduleSlot;
    QPointer<QWidget> m_hostWindow;
};
