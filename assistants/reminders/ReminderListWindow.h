#pragma once

#include "EventListWindow.h"

/// The reminder assistant's list window ("Reminder Assistant"): the shared list over the
/// reminders, whose "Execute Reminder" asks the host to show their notices.
class CReminderListWindow : public CEventListWindow
{
public:
    CReminderListWindow(KVR_MODULESLOT* moduleSlot, QWidget* hostWindow);

protected:
    void RunEditDialog(CKVREvent* event) override;
};
