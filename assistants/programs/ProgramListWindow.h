#pragma once

#include "EventListWindow.h"

/// The program launcher assistant's list window ("Program Launcher Assistant"): the shared list
/// over the programs, whose "Execute Program" asks the host to start them.
class CProgramListWindow : public CEventListWindow
{
public:
    CProgramListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

protected:
    void RunEditDialog(CKVREvent* event) override;
};
