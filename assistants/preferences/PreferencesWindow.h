#pragma once

#include "TrellisAssistantWindow.h"

/// The preferences window ("Kelvora Preferences"): every change takes effect at once, so it has no
/// OK or Cancel, only Close (Escape closes it too). Changed formats have the host refresh the open
/// lists ("Kelvora_UpdateGUI"); changed database files have it reload the databases
/// ("Kelvora_ReloadDatabase").
class CPreferencesWindow : public CTrellisAssistantWindow
{
public:
    CPreferencesWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

private:
    void PostToHost(const char* messageName) const;
};
