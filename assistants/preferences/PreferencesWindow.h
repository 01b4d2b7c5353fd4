#pragma once

#include <QPointer>
#include <QWidget>

struct KVR_MODULESLOT;

/// The help topic of the preferences window.
inline constexpr unsigned int PREFERENCES_HELP_TOPIC = 8901;

/// The preferences window ("Kelvora Preferences"): every change takes effect at once, so it has no
/// OK or Cancel, only Close (Escape closes it too). Changed formats have the host refresh the open
/// lists ("Kelvora_UpdateGUI"); changed database files have it reload the databases
/// ("Kelvora_ReloadDatabase").
///
/// The window deletes itself when closed, and its destruction asks the host to free the library
/// ("Kelvora_UnloadDLL" with the module slot it was shown for).
class CPreferencesWindow : public QWidget
{
public:
    CPreferencesWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);
    ~CPreferencesWindow() override;
    CPreferencesWindow(const CPreferencesWindow&) = delete;
    CPreferencesWindow& operator=(const CPreferencesWindow&) = delete;

private:
    void PostToHost(const char* message) const;

    KVR_MODULESLOT* m_moduleSlot;
    QPointer<QWidget> m_hostWindow;
};
