#pragma once

#include "events/KVREventWebUpdate.h"

#include <string>
#include <vector>

class QWidget;

/// What the drop-recording stand-in of the web update assistant saw: the calls in order and, when
/// its edit dialog was asked for, the drop data it would have been prefilled with.
struct DROP_RECORDING
{
    std::vector<std::string> calls;
    CKVREventWebUpdate dropData;
    bool editDialogForNewWebUpdate = false; // shown with a null web update and a null run time
    QWidget* parent = nullptr;
    bool waitCursorShown = false;
};

/// The name under which the stand-in exports its recording: const DROP_RECORDING* (*)().
inline constexpr char DROP_RECORDING_EXPORT[] = "DropRecordingAssistant_Recording";
